/*
 * Moves, zooms and covers the background picture. Awake records the picture's home position and
 * routes pointer events to the drag handlers, which move the picture directly and leave flags
 * behind. Update reads those flags each frame: it stands back during a drag, then glides the
 * picture home, then lets it drift in random directions inside a small box. Both boxes are
 * measured from the recorded home position, so Awake has to run before any motion. SetStartBG and
 * SetTerevanRank switch motion off and on, and SetPrologue ends the work of Update for good.
 */
#include "game/screens/MainBGBridge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/SafeArea.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/device/Screen.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"

namespace {
constexpr float kDriftSpeed = 4.0f;  // pixels per second

platform::Vector3 Normalised(platform::Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Vectors too short to have a direction give zero, which callers test for. Written as a
    // negated comparison, the check also catches NaN. As an example, (3, 4, 0) has length 5 and
    // gives (0.6, 0.8, 0).
    if (!(length > 1e-5f)) return {};
    return {v.x / length, v.y / length, v.z / length};
}

// Half the sideways room: the picture is 960 reference units wide at most on
// screen; a wider screen leaves none rather than a box turned inside out.
float SideRoom(float screenWidth, float screenHeight, float divisor) {
    const float s = screenHeight / 1280.0f;
    // On a 1200 by 1280 screen this is (960 - 1200) / 2 = -120, which max turns into 0, so minX
    // never exceeds maxX.
    return std::max(0.0f, (960.0f * s - screenWidth) / 2.0f / divisor);
}
}  // namespace

PLATFORM_REGISTER_COMPONENT(MainBGBridge, "MainBGBridge") {
    type.Field("SafeArea", &MainBGBridge::SafeArea)
        .Field("WdgtFrame", &MainBGBridge::WdgtFrame)
        .Field("BackgroundImage", &MainBGBridge::BackgroundImage);
}

void MainBGBridge::Instantiate(std::function<void(MainBGBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<MainBGBridge>(PrefabPath, std::move(onComplete));
}

MainBGBridge::Bounds MainBGBridge::MoveStopBounds(platform::Vector3 origin, float screenWidth, float screenHeight,
                                                  bool barHidden) {
    const float s = screenHeight / 1280.0f;
    const float side = SideRoom(screenWidth, screenHeight, 1.0f);
    // At 1080 by 1920 the scale is 1.5 and the side room (1440 - 1080) / 2 = 180, so the picture
    // can be dragged 180 pixels to either side, 88.5 down and 198 up.
    Bounds b{origin.x - side, origin.x + side, origin.y - 59.0f * s, origin.y + 132.0f * s};
    if (barHidden) b.minY = b.maxY = origin.y;
    return b;
}

MainBGBridge::Bounds MainBGBridge::MoveStop2Bounds(platform::Vector3 origin, float screenWidth, float screenHeight,
                                                   bool barHidden) {
    // The divisor makes the drift box a tenth as wide as the drag box: at 720 by 1280 that is 12
    // pixels to each side instead of 120.
    const float side = SideRoom(screenWidth, screenHeight, 10.0f);
    Bounds b{origin.x - side, origin.x + side, origin.y - 5.9f, origin.y + 13.2f};
    if (barHidden) b.minY = b.maxY = origin.y;
    return b;
}

void MainBGBridge::Awake() {
    if (SafeArea) {
        SafeArea->Stretch();
        SafeArea->gameObject()->AddComponent<SafeArea::SafeAreaAdjuster>();
    }
    if (platform::RectTransform* picture = Picture()) {
        picture->SetSizeDelta({975.0f, 1300.0f});
        WdgtFrame->raycastTarget = true;
        // Home position for both boxes, for the glide back and for the reset when the menu bar is
        // hidden or shown.
        _origPos = picture->Position();
        _backTrigger = picture->gameObject()->AddComponent<platform::EventTrigger>();
        // The handlers hold a Ref and test it, because an event may arrive after this component is
        // gone.
        platform::Ref<MainBGBridge> self(this);
        auto at = [](const platform::PointerEventData& data) {
            return platform::Vector3{data.position.x, data.position.y, 0};
        };
        _backTrigger->AddEntry(platform::PointerEventType::BeginDrag, [self, at](const platform::PointerEventData& d) {
            if (self) self->OnBeginDrag(at(d));
        });
        _backTrigger->AddEntry(platform::PointerEventType::Drag, [self, at](const platform::PointerEventData& d) {
            if (self) self->OnDrag(at(d));
        });
        _backTrigger->AddEntry(platform::PointerEventType::EndDrag, [self](const platform::PointerEventData&) {
            if (self) self->OnEndDrag();
        });
    }
    // Matching the height alone agrees with the box calculations, which take their scale from the
    // screen height.
    if (auto* scaler = GetComponent<platform::CanvasScaler>()) scaler->matchWidthOrHeight = 1.0f;
    _startScaleCurve.Power = 2.0f;
    _startScaleCurve.LoopMode = FunctionCurve::LoopType::Clamp;
    // The zoom starts at 1.05 and settles at 1.0 at key time 4, where clamping holds it. The 975
    // wide picture thus starts at about 1024.
    _startScaleCurve.AddKey({FunctionCurve::InterpolateMode::Decel, 0.0f, 1.05f});
    _startScaleCurve.AddKey({FunctionCurve::InterpolateMode::Accel, 4.0f, 1.0f});
}

platform::RectTransform* MainBGBridge::Picture() const {
    return WdgtFrame ? dynamic_cast<platform::RectTransform*>(WdgtFrame->transform()) : nullptr;
}

platform::Vector3 MainBGBridge::PicturePosition() const {
    platform::RectTransform* picture = Picture();
    return picture ? picture->Position() : platform::Vector3{};
}

void MainBGBridge::SetPicturePosition(platform::Vector3 p) {
    if (platform::RectTransform* picture = Picture()) picture->SetPosition(p);
}

MainBGBridge::Bounds MainBGBridge::CurrentBounds(bool drag) const {
    // Screen size and bar state are read anew on each call, so a change counts from the next clamp
    // on.
    const auto w = static_cast<float>(platform::Screen::Width());
    const auto h = static_cast<float>(platform::Screen::Height());
    return drag ? MoveStopBounds(_origPos, w, h, HomeUIBridge::Hide) : MoveStop2Bounds(_origPos, w, h, HomeUIBridge::Hide);
}

void MainBGBridge::ApplyBounds(const Bounds& b) {
    platform::Vector3 p = PicturePosition();
    const platform::Vector3 before = p;
    if (p.y < b.minY) p.y = b.minY;
    if (p.y > b.maxY) p.y = b.maxY;
    if (p.x < b.minX) p.x = b.minX;
    if (p.x > b.maxX) p.x = b.maxX;
    // Only a real correction asks for a new direction. A drift that crosses an edge is put back on
    // it, and the next drifting frame draws another direction; a picture lying exactly on the edge
    // keeps its course.
    if (p.x != before.x || p.y != before.y) {
        _changeVec = true;
        SetPicturePosition(p);
    }
}

void MainBGBridge::OnBeginDrag(platform::Vector3 pointer) {
    if (!_move) return;
    _dragStartPos = pointer;
    _drag = true;
}

void MainBGBridge::OnDrag(platform::Vector3 pointer) {
    if (!_move) return;
    platform::Vector3 p = PicturePosition();
    p.x += pointer.x - _dragStartPos.x;
    p.y += pointer.y - _dragStartPos.y;
    SetPicturePosition(p);
    // The pointer position is stored even when the box then holds the picture back, so movement
    // past the edge is not saved up. With 120 pixels of room, a drag of 150 stops at 120, and 10
    // pixels back bring it to 110 at once.
    _dragStartPos = pointer;
    ApplyBounds(CurrentBounds(true));
}

void MainBGBridge::OnEndDrag() {
    if (!_move) return;
    _drag = false;
    // Update starts the glide home on its next frame. Until it arrives, the drift box is not
    // applied.
    _pivotMove = true;
}

void MainBGBridge::Update() {
    if (_prologue || !Picture()) return;
    if (_start) {
        // The zoom runs before the motion check below, because the title screen has motion
        // switched off.
        _startScaleCurve.Execute(1.0f);
        const float scale = _startScaleCurve.GetValue();
        Picture()->SetLocalScale({scale, scale, scale});
    }
    // The allowed height depends on the bar, so a change of its state puts the picture back home,
    // even during a drag or with motion off.
    if (HomeUIBridge::Hide != _preHide) {
        SetPicturePosition(_origPos);
        _preHide = HomeUIBridge::Hide;
    }
    if (_drag || !_move) return;
    if (_changeVec) {
        _changeVec = false;
        // A draw of (0, 0) has no direction; draw again rather than stand still.
        platform::Vector3 v{};
        // The cap of eight draws keeps the loop finite; if none has a direction, the drift goes to
        // the right.
        for (int tries = 0; tries < 8 && v.x == 0.0f && v.y == 0.0f; ++tries)
            v = Normalised({platform::CosmeticRandom::Range(-1.0f, 1.0f), platform::CosmeticRandom::Range(-1.0f, 1.0f), 0.0f});
        _moveVec = (v.x == 0.0f && v.y == 0.0f) ? platform::Vector3{1, 0, 0} : v;
    }
    platform::Vector3 p = PicturePosition();
    if (_pivotMove) {
        // The glide sets its own direction, so a request left over from clamping during the drag
        // is dropped.
        _changeVec = false;
        const platform::Vector3 back = Normalised({_origPos.x - p.x, _origPos.y - p.y, _origPos.z - p.z});
        // Already home: keep the last direction instead of a zero vector.
        if (back.x != 0.0f || back.y != 0.0f) _moveVec = back;
    }
    // Scaling by frame time keeps the speed the same at any frame rate: at 60 frames per second a
    // step is about 0.067 pixels.
    const float step = kDriftSpeed * platform::Time::DeltaTime();
    p = {p.x + _moveVec.x * step, p.y + _moveVec.y * step, p.z + _moveVec.z * step};
    SetPicturePosition(p);
    // Steps seldom land exactly on the home position, so within 0.1 pixels on both axes counts as
    // arrived.
    const bool home = std::fabs(p.x - _origPos.x) < 0.1f && std::fabs(p.y - _origPos.y) < 0.1f;
    if (home) {
        _pivotMove = false;
        ApplyBounds(CurrentBounds(false));
    } else if (!_pivotMove) {
        // Skipped during a glide: a released picture may lie far outside the small drift box, and
        // clamping would make it jump instead of glide.
        ApplyBounds(CurrentBounds(false));
    }
}

platform::Routine MainBGBridge::SetStartBG() {
    // The flags are set before the loader check, so the zoom and the stillness hold even when no
    // picture can be loaded.
    _start = true;
    _move = false;
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) co_return;
    platform::Ref<platform::Image> picture = WdgtFrame;
    co_yield loader->FindLoad<platform::Sprite>("Background/Start", [picture](std::shared_ptr<platform::Sprite> sprite) {
        // The load may finish after the picture is gone, hence the Ref. A failed load keeps the
        // current sprite.
        if (platform::Image* image = picture.get(); image != nullptr && sprite) image->sprite = sprite;
    });
}

platform::Routine MainBGBridge::SetTerevanRank(int rank) {
    // Motion is switched on before the early returns, so rank 0 or a missing loader still leaves
    // the picture moving.
    _move = true;
    if (rank <= 0) co_return;
    const std::string path = rank == 1 ? "Background/Title2" : "Background/Title3";
    CustomResourceSystem* loader = CustomResourceSystem::Instance();
    if (loader == nullptr) co_return;
    platform::Ref<platform::Image> picture = WdgtFrame;
    co_yield loader->FindLoad<platform::Sprite>(path, [picture](std::shared_ptr<platform::Sprite> sprite) {
        if (platform::Image* image = picture.get(); image != nullptr && sprite) image->sprite = sprite;
    });
}

void MainBGBridge::SetPrologue() {
    _prologue = true;
    platform::GameObject* parent = SafeArea ? SafeArea->gameObject() : gameObject();
    platform::GameObject* white = platform::UILayout::CreateUIObject("White", parent);
    auto* rect = dynamic_cast<platform::RectTransform*>(white->transform());
    if (rect != nullptr) {
        // The cover copies the picture's size so that it hides all of it; with no picture it fills
        // its parent instead.
        if (platform::RectTransform* picture = Picture())
            rect->SetSizeDelta(picture->SizeDelta());
        else
            rect->Stretch();
        rect->SetLocalPosition({0, 0, 0});
    }
    auto* image = white->AddComponent<platform::Image>();
    image->color = platform::Color{1, 1, 1, 1};
    // The cover takes no pointer events, so they reach whatever lies beneath it.
    image->raycastTarget = false;
    BackgroundImage = image;
}
