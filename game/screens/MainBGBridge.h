#pragma once
// The title background: a picture of the player's world-tree rank that sways
// slowly, inside a safe area that also carries the prologue and epilogue lines.
#include <functional>
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Sprite.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class MainBGBridge : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MainBGBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/MainBG";
    static void Instantiate(std::function<void(MainBGBridge*)> onComplete);

    platform::Ref<platform::RectTransform> SafeArea;
    // After SetPrologue: the white cover whose alpha the story scenes animate.
    platform::Ref<platform::Image> BackgroundImage;

    // A white cover of the frame's size over the picture; the motion stops.
    void SetPrologue();
    // Motion on, and the picture of the rank (1: Title2, 2 or more: Title3, 0 keeps it).
    platform::Routine SetTerevanRank(int rank);
    bool IsMotion() const { return _motion; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::RectTransform> _frame;
    platform::Ref<platform::Image> _picture;
    bool _motion = true;
    float _motionTime = 0.0f;
};
