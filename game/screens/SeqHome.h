#pragma once
// The home scene's controller; the scene itself comes with the home screens.
#include "game/core/SeqBasic.h"

class SeqHome : public SeqBasic {
public:
    // Set by the epilogue after the first clear: the next home scene shows the
    // extra-open notice once and clears it.
    static inline bool _extraOpen = false;
};
