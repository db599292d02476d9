#pragma once
// The base of the scene controllers (one per scene, named Seq...). It owns
// the scene's side of the fade-in handshake: by default the fade-in is
// granted before the controller's first frame. A controller that must finish
// its set-up first overrides Start with an empty one and yields
// SequenceManager::PermissionFadeIn at the end of its set-up routine.
#include "game/core/CustomBehaviour.h"

class SeqBasic : public CustomBehaviour {
protected:
    void Start() override;
    // A development menu; nothing in the game calls it.
    virtual void AddMenu() {}
};
