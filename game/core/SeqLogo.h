#pragma once
// The logo scene: preloads the title screens, starts the title music and
// moves on to the login scene after a short pause, or at once on a tap once
// the fade is over.
#include "game/core/Coroutine.h"
#include "game/core/SeqBasic.h"
#include "platform/routine/Routine.h"

class SeqLogo : public SeqBasic {
public:
    platform::Routine MainUpdate();

protected:
    void Awake() override;
    void Update() override;

private:
    Coroutine _coroutine;
    float _time = 0.0f;
};
