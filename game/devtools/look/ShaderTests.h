#pragma once
// Components of the shader test scene, each on a mesh: the constant shader
// with alpha on the first material, the constant shader on the first
// material, and the constant shader on every material; all in white.
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"

class AlphaTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(AlphaTest);

protected:
    void Start() override;
};

class ConstantTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(ConstantTest);

protected:
    void Start() override;
};

class WarpTest : public CustomBehaviour {
    PLATFORM_REGISTRABLE(WarpTest);

protected:
    void Start() override;
};
