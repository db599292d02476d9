#pragma once
// A development scene for the run result's item page: the page placed in the
// scene is filled with a random copy of every equipment item, skill piece and
// use item of the master data.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class ItemBringBridge;

class ItemBringTestMain : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ItemBringTestMain);

public:
    bool IsFilled() const { return _filled; }

protected:
    void Start() override { StartCoroutine(Fill()); }

private:
    platform::Routine Fill();

    platform::Ref<ItemBringBridge> itemBring;  // set in the scene
    bool _filled = false;
};
