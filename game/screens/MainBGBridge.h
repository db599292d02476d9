#pragma once
// The big background picture of the title, home and story scenes. On the home
// screen the player can drag it a little and it drifts slowly on its own
// inside a small box; after a drag it glides back to where it started. The
// title shows it still with a start zoom; the story scenes cover it in white.
#include <functional>
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "game/core/FunctionCurve.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Sprite.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class MainBGBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MainBGBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/MainBG";
    static void Instantiate(std::function<void(MainBGBridge*)> onComplete);

    // A movement box around the origin, in screen pixels.
    struct Bounds {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    // The drag box and the drift box for a screen of the given pixel size. A
    // screen wider than the picture allows gives no sideways room (never an
    // inverted box); a hidden menu bar pins y to the origin.
    static Bounds MoveStopBounds(platform::Vector3 origin, float screenWidth, float screenHeight, bool barHidden);
    static Bounds MoveStop2Bounds(platform::Vector3 origin, float screenWidth, float screenHeight, bool barHidden);

    platform::Ref<platform::RectTransform> SafeArea;
    platform::Ref<platform::Image> WdgtFrame;
    // After SetPrologue: the white cover whose alpha the story scenes animate.
    platform::Ref<platform::Image> BackgroundImage;

    // Title: the start picture, the start zoom, no motion.
    platform::Routine SetStartBG();
    // Motion on, and the picture of the rank (1: Title2, 2 or more: Title3, 0 keeps it).
    platform::Routine SetTerevanRank(int rank);
    // A white cover of the picture's size over it; all motion stops.
    void SetPrologue();

    bool IsMotion() const { return _move && !_prologue; }
    platform::Vector3 Origin() const { return _origPos; }
    platform::Vector3 PicturePosition() const;
    platform::Vector3 MoveVector() const { return _moveVec; }
    bool IsGlidingBack() const { return _pivotMove; }

    // Pointer handling, also driven by tests.
    void OnBeginDrag(platform::Vector3 pointer);
    void OnDrag(platform::Vector3 pointer);
    void OnEndDrag();

protected:
    void Awake() override;
    void Update() override;

private:
    platform::RectTransform* Picture() const;
    void SetPicturePosition(platform::Vector3 p);
    void ApplyBounds(const Bounds& bounds);
    Bounds CurrentBounds(bool drag) const;

    platform::Ref<platform::EventTrigger> _backTrigger;
    platform::Vector3 _dragStartPos{};
    platform::Vector3 _origPos{};
    bool _changeVec = true;
    platform::Vector3 _moveVec{1, 0, 0};
    bool _drag = false;
    bool _move = false;
    bool _pivotMove = false;
    bool _preHide = false;
    bool _start = false;
    FunctionCurve _startScaleCurve;
    bool _prologue = false;
};
