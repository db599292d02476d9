#pragma once
// The controller of the initial scene: preloads the resident resources, waits
// for the master data, then asks for the logo scene.
#include "game/core/SeqBasic.h"

class SeqInit : public SeqBasic {
protected:
    void Awake() override;
    void Update() override;

private:
    bool _reportedFailure = false;
};
