#pragma once
#include "game/dungeon/map/ColorModelBridge.h"

class WarpEffectBridge;

// The step that leads to the next floor: drawn with the masked shader (so it
// shows only under the fog masks) until the goal is made visible.
class GoalModelBridge : public ColorModelBridge {
    PLATFORM_REGISTRABLE(GoalModelBridge);

public:
    static void Instantiate(std::function<void(GoalModelBridge*)> onComplete);

    void SetColor(const platform::Color& c) override;
    void SetVisible(bool flag);

protected:
    void OnCreate() override;

private:
    platform::Ref<WarpEffectBridge> _effect;
};
