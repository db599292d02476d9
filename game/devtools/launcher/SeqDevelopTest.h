#pragma once
// The controller of the developer scene "01_DevelopTest": nothing of its own
// beyond granting the fade-in; the scene's list is DevelopSceneMenu.
#include "game/core/SeqBasic.h"
#include "platform/asset/ComponentRegistry.h"

class SeqDevelopTest : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqDevelopTest);
};
