#pragma once
// Shows the touch effect wherever the primary pointer goes down.
#include <memory>

#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Component.h"

class TouchEffectUIBridge : public platform::Component {
    PLATFORM_REGISTRABLE(TouchEffectUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/Effect/Touch/TouchEffect";

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<platform::Template> _prefabTouchEffect;
};
