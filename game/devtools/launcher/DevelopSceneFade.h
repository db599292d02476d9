#pragma once
// Placed in the development scenes whose controllers are plain components:
// grants the sequencer's fade-in as soon as the scene starts, as a scene
// controller does, so a scene opened from the developer scene is uncovered.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"

class DevelopSceneFade : public CustomBehaviour {
    PLATFORM_REGISTRABLE(DevelopSceneFade);

protected:
    void Start() override;
};
