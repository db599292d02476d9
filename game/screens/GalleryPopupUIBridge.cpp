/*
 * Lets the player put a picture of their own into the icon layer of the selected piece and save
 * it. SetGallery needs Awake to have run; it starts the sprite load, connects the buttons and
 * enters MainUpdate. Each frame Update reads the gesture, steps the state machine and renders the
 * picture window. The read button picks a file and enters Load, which sets the texture and returns
 * to MainUpdate. The register button starts Registration, which captures the window, updates the
 * item's paths and closes the popup. Display and capture share _window, so its position and scale
 * count for both.
 */
#include "game/screens/GalleryPopupUIBridge.h"

#include <algorithm>

#include "game/core/MultiText.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemData.h"
#include "game/screens/GallerySystem.h"
#include "game/screens/PhotoFile.h"
#include "platform/device/PicturePicker.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(GalleryPopupUIBridge, "GalleryPopupUIBridge") { type.Base<CustomUIBridge>(); }

void GalleryPopupUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<GalleryPopupUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<GalleryPopupUIBridge>(PrefabPath, std::move(onComplete));
}

void GalleryPopupUIBridge::Awake() {
    using platform::UILayout;
    // Done first, so the state machine has this object's coroutines before SetGallery asks for a
    // state.
    _stateMachine.RegisterCoroutineThis(*this);
    Setup();
    platform::GameObject* ui = UI();
    if (auto* back = UILayout::FindObject(ui, "SafeArea/GalleryPopUI/Black100BG")) back->AddComponent<FullScreenToleSize>();
    BottomUI = UILayout::FindRect(ui, "SafeArea/BGalleryPopUI");
    CloseBtn = UILayout::Find<platform::Button>(ui, "SafeArea/BGalleryPopUI/CloseButton");
    ReadBtn = UILayout::Find<platform::Button>(ui, "SafeArea/BGalleryPopUI/ReadButton");
    RegistBtn = UILayout::Find<platform::Button>(ui, "SafeArea/BGalleryPopUI/TrueButton");
    Image = UILayout::FindRect(ui, "SafeArea/GalleryPopUI/Wdgt");
    // Only the layers show in the holder.
    if (Image) Image->gameObject()->RemoveComponent<platform::Image>();
    auto label = [&](const char* path, const std::string& text) {
        if (auto* t = UILayout::Find<platform::Text>(ui, path)) {
            MultiText::Add(t, true);
            t->SetText(text);
        }
    };
    label("SafeArea/BGalleryPopUI/ReadButton/Text", MessageTextSystem::UI_Gallery_Load());
    label("SafeArea/BGalleryPopUI/TrueButton/Text", MessageTextSystem::UI_Gallery_Register());
}

// With no gallery or no selected item this closes the popup at once and runs the close callback,
// so SetEvent has to come before it. Button listeners are added on each call, so call it once per
// popup.
void GalleryPopupUIBridge::SetGallery(GallerySystem* gallery) {
    _gallerySystem = gallery;
    // The flag is shared by the item panels, not owned by this popup. Close and OnDestroy both set
    // it back to true.
    CustomItemPanel::ViewDetail = false;
    if (gallery == nullptr || !gallery->SelectItem) {
        Close();
        return;
    }
    // The sprite load and the button clicks may come after the popup is gone, so their callbacks
    // test this Ref first.
    platform::Ref<GalleryPopupUIBridge> self(this);
    if (ResourceSystem* resources = ResourceSystem::Get())
        resources->LoadSpriteResources(gallery->SelectItem->ItemPath(), [self](std::shared_ptr<SpriteResources> set) {
            if (self) self->BuildLayers(set);
        });
    if (CloseBtn) CloseBtn->onClick.AddListener([self] {
        if (self) self->Close();
    });
    if (ReadBtn) ReadBtn->onClick.AddListener([self] {
        if (self) self->LoadTexture();
    });
    if (RegistBtn) RegistBtn->onClick.AddListener([self] {
        if (self) self->Register();
    });
    _stateMachine.Next(State::MainUpdate);
}

platform::Image* GalleryPopupUIBridge::CreateLayer(platform::RectTransform* parent, const std::string& name, int width,
                                                   int height) {
    platform::GameObject* o = platform::UILayout::CreateUIObject(name, parent ? parent->gameObject() : nullptr);
    if (auto* rect = dynamic_cast<platform::RectTransform*>(o->transform())) {
        rect->SetLocalPosition({0, 0, 0});
        rect->SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
    }
    auto* image = o->AddComponent<platform::Image>();
    // Layers take no part in tap detection; Touch reads the pointer straight from Input.
    image->raycastTarget = false;
    return image;
}

// The sprites are used by place: 0 for the icon, 1 for the colour layer, 2 for the design. A
// shorter set builds fewer layers, so two sprites give an icon and a colour layer but no design.
// The colour layer is tinted with the item's colour.
void GalleryPopupUIBridge::BuildLayers(const std::shared_ptr<SpriteResources>& sprites) {
    if (!sprites || !Image || !_gallerySystem || !_gallerySystem->SelectItem) return;
    const auto& set = sprites->Sprites;
    if (!set.empty()) {
        platform::GameObject* o = platform::UILayout::CreateUIObject("IconLayer", Image->gameObject());
        if (auto* rect = dynamic_cast<platform::RectTransform*>(o->transform())) {
            rect->SetLocalPosition({0, 0, 0});
            rect->SetSizeDelta({static_cast<float>(IconSize), static_cast<float>(IconSize)});
        }
        _image = o->AddComponent<platform::RawImage>();
        _image->raycastTarget = false;
        // If the first sprite is null the icon layer still exists, and a picture picked later can
        // fill it.
        if (set[0]) SetTexture(set[0]->GetTexture());
    }
    if (set.size() > 1) {
        _colorLayer = CreateLayer(Image.get(), "ColorLayer", FrameSize, FrameSize);
        _colorLayer->sprite = set[1];
        _colorLayer->color = _gallerySystem->SelectItem->Color();
    }
    if (set.size() > 2) {
        _designLayer = CreateLayer(Image.get(), "DesignLayer", FrameSize, FrameSize);
        _designLayer->sprite = set[2];
    }
}

void GalleryPopupUIBridge::SetTexture(std::shared_ptr<platform::Texture> texture) {
    _window.SetTexture(std::move(texture));
    // The layer shows the window's render target when there is one, and otherwise the plain
    // texture.
    if (_image) _image->texture = _window.Target() ? _window.Target() : _window.Texture();
}

void GalleryPopupUIBridge::Close() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
    CustomItemPanel::ViewDetail = true;
    platform::Object::Destroy(gameObject());
    // The callback is moved into a local first, so it no longer depends on the member while it
    // runs.
    if (auto onClose = std::move(_onClose)) onClose();
}

void GalleryPopupUIBridge::Update() {
    // The gesture comes first, so the area and the rendering below already use this frame's
    // position and scale.
    Touch();
    _stateMachine.Update();
    if (_window.Texture()) {
        _matFilter.SetColor("_ColorBalance", platform::Color::White());
        _matFilter.SetFloat("_Hue", 0.0f);
        _matFilter.SetFloat("_Saturate", 1.0f);
        _matFilter.SetFloat("_Bright", 1.0f);
        if (_image) _image->uvRect = _window.UvRect();
        _window.Render(_matFilter);
    }
}

void GalleryPopupUIBridge::Touch() {
    using platform::Input;
    if (!_image) return;
    auto* rect = dynamic_cast<platform::RectTransform*>(_image->transform());
    if (rect == nullptr) return;
    // A touch takes precedence over the mouse; the first finger decides whether the gesture is
    // near the picture.
    const platform::Vector2 pointer = Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
    const platform::Vector2 local = rect->ScreenPointToLocalPoint(pointer);
    platform::Rect area = rect->GetRect();
    // The gesture area reaches 200 units past the picture on each side: a width of 256 becomes
    // 656.
    area = {area.x - 200.0f, area.y - 200.0f, area.width + 400.0f, area.height + 400.0f};
    if (!area.Contains(local)) return;
    // Turns pointer distance into window units. At a width of 256 the factor is 0.000256, so
    // dragging 100 to the right lowers position.x by 0.0256.
    const float f = rect->Width() / 1000000.0f;
    const int touches = Input::TouchCount();
    const bool single = touches == 1 || (touches == 0 && (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)));
    if (single) {
        // Makes the next pinch take fresh starting values.
        _firstMultiTouch = true;
        const bool pressed = touches == 1 ? Input::GetTouch(0).phase == platform::TouchPhase::Began
                                          : Input::GetMouseButtonDown(0);
        if (pressed) {
            _prePosition = pointer;
            _firstSingleTouch = true;
        }
        // Also covers a drag that begins without a press, as when one finger of a pinch is lifted.
        // Restarting from the current pointer makes the first step zero, so the picture does not
        // jump.
        if (_firstSingleTouch) {
            _prePosition = pointer;
            _firstSingleTouch = false;
        }
        _window.position.x += (_prePosition.x - pointer.x) * f;
        _window.position.y += (_prePosition.y - pointer.y) * f;
        _prePosition = pointer;
    } else if (touches == 2) {
        _firstSingleTouch = true;
        // The first frame of a pinch records the finger positions and the scale. Later frames
        // measure against this start, not against the frame before.
        if (_firstMultiTouch) {
            _preMultiPos0 = _multiPos0 = Input::GetTouch(0).position;
            _preMultiPos1 = _multiPos1 = Input::GetTouch(1).position;
            _preScale = _window.scale;
            _firstMultiTouch = false;
        }
        _multiPos0 = Input::GetTouch(0).position;
        _multiPos1 = Input::GetTouch(1).position;
        const float d = platform::Vector2::Distance(_multiPos0, _multiPos1);
        const float d0 = platform::Vector2::Distance(_preMultiPos0, _preMultiPos1);
        // Spreading the fingers lowers the scale. With a factor of 0.000256, going from 200 to 600
        // apart takes 0.1024 off, so 1.0 becomes 0.8976. The floor of 0.01 keeps the scale above
        // zero.
        _window.scale.x = std::max(_preScale.x - f * (d - d0), 0.01f);
        _window.scale.y = std::max(_preScale.y - f * (d - d0), 0.01f);
    } else {
        // No pointer, or three or more fingers, ends both gestures, so the next one starts afresh.
        _firstSingleTouch = true;
        _firstMultiTouch = true;
    }
}

void GalleryPopupUIBridge::LoadTexture() {
    // Taps are ignored before SetGallery has started the popup and while a picture is loading.
    if (CurrentState() != State::MainUpdate) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    platform::Ref<GalleryPopupUIBridge> self(this);
    platform::PicturePicker::Pick("", "image/*", [self](std::optional<std::string> path) {
        if (!self) return;
        // Picking may give no path. Load is entered all the same and then goes straight back to
        // MainUpdate.
        self->_filePath = std::move(path);
        self->_stateMachine.Next(State::Load);
    });
}

void GalleryPopupUIBridge::Register() {
    if (_saveRequest) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOkSe();
    // Set before the coroutine starts, since Registration clears it at its end. Until then further
    // taps return above.
    _saveRequest = true;
    StartCoroutine(Registration());
}

void GalleryPopupUIBridge::ShowFrameLayers(bool shown) {
    if (_colorLayer) _colorLayer->gameObject()->SetActive(shown);
    if (_designLayer) _designLayer->gameObject()->SetActive(shown);
}

platform::Routine GalleryPopupUIBridge::Registration() {
    ShowFrameLayers(false);
    co_yield platform::WaitForEndOfFrame{};
    // Read after the wait, because the selection may have changed meanwhile. With no item nothing
    // is saved, but the popup still closes.
    std::shared_ptr<ItemData> item = _gallerySystem ? _gallerySystem->SelectItem : nullptr;
    if (item && item->JsonData()) {
        const int id = item->JsonData()->Id;
        const std::string& systemName = item->SystemName();
        // A name unfit for a file name writes nothing.
        const std::optional<std::string> name = PhotoFile::GalleryName(id, systemName);
        if (!name) {
            platform::Log::Error("no photo for the piece \"" + systemName + "\": its name is unfit for a file");
        } else if (PhotoFile::Register(id, systemName, *name, _window.Capture(), IconSize, IconSize)) {
            ItemPaths& paths = item->ItemPath();
            // The paths change just once per item. Paths a, b, c become the fallback a and the
            // list b, c; doing this again on a second registration would drop b as well. The name
            // already stored then stays as it is.
            if (!paths.PhotoData) {
                paths.PhotoData = *name;
                if (!paths.Paths.empty()) {
                    paths.PhotoFallback = paths.Paths.front();
                    paths.Paths.erase(paths.Paths.begin());
                }
            }
        }
    }
    _saveRequest = false;
    ShowFrameLayers(true);
    Close();
}

// The resting state before SetGallery; it does not choose a next state itself.
platform::Routine GalleryPopupUIBridge::Init() { co_yield nullptr; }

platform::Routine GalleryPopupUIBridge::MainUpdate() {
    // Never ends by itself. The gestures run from Update, and LoadTexture is what moves on to
    // Load.
    for (;;) co_yield nullptr;
}

platform::Routine GalleryPopupUIBridge::Load() {
    if (_filePath) {
        if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
            loader->UnLoad();
            platform::Ref<GalleryPopupUIBridge> self(this);
            co_yield loader->LoadAsyncTexture(*_filePath, [self](std::shared_ptr<platform::Texture> texture) {
                // A file that gives no picture leaves the layer as it was.
                if (self && texture) self->SetTexture(std::move(texture));
            });
        }
    }
    // Reached with or without a path, a loader or a usable picture, so the read button works again
    // afterwards.
    _stateMachine.Next(State::MainUpdate);
}
