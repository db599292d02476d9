#pragma once
// Marks its object (through its root) to outlive scene changes.
#include "game/core/CustomBehaviour.h"

class DontDestroyObject : public CustomBehaviour {
protected:
    void Awake() override;
};
