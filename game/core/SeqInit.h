#pragma once
// The controller of the initial scene: preloads the resident resources, waits
// for the master data, tells the player once when the save file was damaged
// and set aside, then asks for the logo scene.
#include "game/core/Coroutine.h"
#include "game/core/SeqBasic.h"

class SeqInit : public SeqBasic {
protected:
    void Awake() override;
    void Update() override;

private:
    bool _reportedFailure = false;
    // Tells the player about a damaged save file before the logo scene.
    platform::Routine TellSetAside();
    Coroutine _notice;
    bool _noticeOpen = false;
};
