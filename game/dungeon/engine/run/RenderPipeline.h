#pragma once
#include "game/core/CustomBehaviour.h"

class GraphicSetting;

// The post-processing of the dungeon camera: the look settings' filter
// values go to the camera's post-process values.
class RenderPipeline : public CustomBehaviour {
public:
    void SetGraphicSetting(const GraphicSetting& setting);
};
