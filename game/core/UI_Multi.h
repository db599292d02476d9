#pragma once
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"

// A marker component that layouts may carry; it does nothing.
class UI_Multi : public CustomBehaviour {
    PLATFORM_REGISTRABLE(UI_Multi);
};
