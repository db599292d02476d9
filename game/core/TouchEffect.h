#pragma once
// One touch effect: it removes itself once it has shown for more than 2 s.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"

class TouchEffect : public CustomBehaviour {
    PLATFORM_REGISTRABLE(TouchEffect);

public:
    static constexpr float LifeTime = 2.0f;
    float Time() const { return _time; }

protected:
    void Update() override;

private:
    float _time = 0.0f;
};
