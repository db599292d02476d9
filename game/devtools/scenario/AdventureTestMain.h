#pragma once
// A development scene that plays the sample scenario script over a map
// camera with a message window, both placed in the scene; clicks go to the
// scenario layer from the first frame on.
#include <memory>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"

class AdventureSystem;
class MapCamera;
class MessageWindow;

class AdventureTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(AdventureTestMain);

public:
    static constexpr const char* SampleScriptPath = "DeliveryResource/Script/SampleScript";

    AdventureTestMain();
    ~AdventureTestMain() override;
    AdventureSystem* System() const { return _adventureSystem.get(); }
    bool ScriptLoaded() const { return _loaded; }

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<AdventureSystem> _adventureSystem;
    bool _first = true;
    bool _loaded = false;
    // Set in the scene.
    platform::Ref<MapCamera> _camera;
    platform::Ref<MessageWindow> _messageWindow;
};
