#pragma once
#include "game/core/CustomBehaviour.h"
#include "platform/math/Color.h"

// The four requests every model of the dungeon answers.
class CustomModelBridge : public CustomBehaviour {
public:
    virtual void SetColor(const platform::Color& c) = 0;
    virtual void SetOpen(bool open) = 0;
    virtual void SetLight(const platform::Color& c) = 0;
    virtual platform::Color GetColor() = 0;
};
