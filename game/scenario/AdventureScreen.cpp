/*
 * Owns the stand images of a scenario, keyed by instance name, and the background behind them.
 * Images are created asynchronously: AddCharacter counts the request in _loading, and the arrival
 * either goes through Register or is destroyed as outdated. Colours and focus set in the meantime
 * are remembered and applied on arrival. _generation ties each request to the scene it was made
 * for, and RemoveAllCharacter ends that scene by raising it.
 */
#include "game/scenario/AdventureScreen.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/InitializeSystem.h"
#include "platform/render/Camera.h"

void AdventureScreen::Instantiate(platform::Camera* camera, std::function<void(AdventureScreen*)> onComplete) {
    // The reference is read again when the prefab arrives, since the camera may be gone by then.
    // onComplete also runs after a failed load, with a null screen.
    platform::Ref<platform::Camera> cameraRef(camera);
    CustomResourceSystem::Instantiate<AdventureScreen>(PrefabPath, [cameraRef, onComplete](AdventureScreen* screen) {
        if (screen != nullptr) screen->Initialize(cameraRef.get());
        if (onComplete) onComplete(screen);
    });
}

float AdventureScreen::PositionX(PositionType position) {
    switch (position) {
        case PositionType::Left: return -150.0f;
        case PositionType::Right: return 150.0f;
        case PositionType::Center: break;
    }
    // Center and any value outside the enum land in the middle.
    return 0.0f;
}

void AdventureScreen::Initialize(platform::Camera* camera) {
    if (_canvas) {
        _canvas->renderMode = platform::Canvas::RenderMode::ScreenSpaceCamera;
        _canvas->worldCamera = camera;
        _canvas->planeDistance = 1.0f;
        _canvas->sortingLayerName = "MapMask";
        if (auto* scaler = _canvas->GetComponent<platform::CanvasScaler>(); scaler && InitializeSystem::Tablet)
            scaler->matchWidthOrHeight = 1.0f;
    }
    // Stays hidden until StartAdventure, so loading the screen early does not cover the dungeon.
    if (_background) _background->gameObject()->SetActive(false);
}

void AdventureScreen::StartAdventure() {
    if (_background) _background->gameObject()->SetActive(true);
}

void AdventureScreen::FinishAdventure() {
    RemoveAllCharacter();
    if (_background) _background->gameObject()->SetActive(false);
}

void AdventureScreen::SetColor(const platform::Color& color) {
    // Kept for images still loading, which get it in Register.
    _color = color;
    for (const auto& [name, image] : _characterImages)
        if (image) image->SetColor(color);
}

void AdventureScreen::SetEquipColor(const platform::Color& weapon, const platform::Color& armor) {
    _weapon = weapon;
    _armor = armor;
    for (const auto& [name, image] : _characterImages)
        if (image) image->SetEquipColor(weapon, armor);
}

void AdventureScreen::SetFocus(const std::string& name) {
    // An image still loading cannot be lit yet, so its name is kept for Register. Any other name
    // clears the earlier request, or a late arrival would light up after the focus had moved on.
    _pendingFocus = IsLoading(name) ? name : std::string();
    for (const auto& [key, image] : _characterImages)
        if (image) image->SetDark(true);
    if (CharacterImage* lit = FindCharacter(name)) lit->SetDark(false);
}

CharacterImage* AdventureScreen::FindCharacter(const std::string& name) const {
    const auto found = _characterImages.find(name);
    // Null for an unknown name and also for an entry whose image object has been destroyed.
    return found != _characterImages.end() ? found->second.get() : nullptr;
}

void AdventureScreen::AddCharacter(CharacterType kind, const std::string& name,
                                   CharacterImage::OnComplete onComplete) {
    // An image already shown under this name goes at once, not when its replacement arrives.
    RemoveCharacter(name);
    platform::Ref<AdventureScreen> self(this);
    const int generation = _generation;
    // A count, not a flag: with two creations of one name under way, the first arrival lowers it
    // from 2 to 1 and IsLoading stays true until the second. It is raised before Instantiate so
    // that an immediate callback finds it.
    ++_loading[name];
    CharacterImage::OnComplete arrived = [self, kind, name, onComplete, generation](CharacterImage* image) {
        if (self) {
            // Done before the null check, so a failed load also ends the loading state; otherwise
            // a motion command would keep waiting for the image.
            if (auto it = self->_loading.find(name); it != self->_loading.end() && --it->second <= 0)
                self->_loading.erase(it);
        }
        if (image == nullptr) return;
        // An image that arrives after the screen was cleared (the scenario ended
        // or was skipped meanwhile) belongs to no scene any more.
        if (!self || self->_generation != generation) {
            platform::Object::Destroy(image->gameObject());
            return;
        }
        self->Register(kind, name, image);
        // Runs after Register, so the image can already be found by name and has its colours when
        // the caller adds effects.
        if (onComplete) onComplete(image);
    };
    platform::GameObject* parent = _mask.get();
    switch (kind) {
        case CharacterType::Vuze: VuzeImage::Instantiate(parent, std::move(arrived)); break;
        case CharacterType::Dizi2: DiziImage2::Instantiate(parent, std::move(arrived)); break;
        case CharacterType::Vuze2: VuzeImage2::Instantiate(parent, std::move(arrived)); break;
        case CharacterType::DiziAction: DiziActionImage::Instantiate(parent, std::move(arrived)); break;
        case CharacterType::Dizi:
        default: DiziImage::Instantiate(parent, std::move(arrived)); break;
    }
}

void AdventureScreen::Register(CharacterType kind, const std::string& name, CharacterImage* image) {
    // Two creations of one name may both be loading; the later arrival wins and
    // the earlier image is not left on the screen without an owner.
    RemoveCharacter(name);
    _characterImages[name] = image;
    image->SetColor(_color);
    if (kind == CharacterType::DiziAction) image->SetEquipColor(_weapon, _armor);
    // New images start dark, and just the one that SetFocus asked for while it was loading is lit.
    // The request is used up here.
    image->SetDark(true);
    if (!_pendingFocus.empty() && name == _pendingFocus) {
        image->SetDark(false);
        _pendingFocus.clear();
    }
}

bool AdventureScreen::IsLoading(const std::string& name) const { return _loading.contains(name); }

void AdventureScreen::RemoveCharacter(const std::string& name) {
    const auto found = _characterImages.find(name);
    if (found == _characterImages.end()) return;
    // The object may already be gone; the entry is erased either way.
    if (CharacterImage* image = found->second.get()) platform::Object::Destroy(image->gameObject());
    _characterImages.erase(found);
}

void AdventureScreen::RemoveAllCharacter() {
    // Outdates the requests still under way: one made in generation 3 finds 4 on arrival and
    // destroys its image. _loading is left alone, because those arrivals still count it down.
    ++_generation;
    _pendingFocus.clear();
    for (const auto& [name, image] : _characterImages)
        if (image) platform::Object::Destroy(image->gameObject());
    _characterImages.clear();
}

PLATFORM_REGISTER_COMPONENT(AdventureScreen, "AdventureScreen") {
    // The methods above read these three references but do not assign them; they are exposed to
    // the component system here. The keys are strings, so renaming a member does not rename its
    // key.
    type.Field("_canvas", &AdventureScreen::_canvas)
        .Field("_mask", &AdventureScreen::_mask)
        .Field("_background", &AdventureScreen::_background);
}
