#pragma once
#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"

// The dungeon's look settings, a component of the dungeon scene: the fog and
// sky colours and the snow read by the map and its camera, and the filter
// values the scenario commands write and the post-processing shows.
class GraphicSetting : public CustomBehaviour {
    PLATFORM_REGISTRABLE(GraphicSetting);

public:
    platform::Color DungeonMaskColor = platform::Color(0, 0, 0, 0.5f);
    platform::Color SkyDomeColor = platform::Color::White();
    float SkyDomeOffsetColor = 1.0f;
    bool FrontSnowEnable = true;
    platform::Color SnowMinColor = platform::Color::White();
    platform::Color SnowMaxColor = platform::Color::White();

    float Hue = 0.0f;
    float Saturate = 1.0f;
    float Brightness = 1.0f;
    float Threshold = 0.0f;
    // Red, green, blue and alpha multipliers.
    platform::Color ColorBalance = platform::Color::White();
    float VignetteRadius = 1.0f;
    float VignetteSoftness = 0.5f;
    platform::Color VignetteColor = platform::Color::Black();

    // Keeps the filter values, so a story scene can change them and give them back.
    void Backup();
    void Restore();

private:
    struct Filter {
        float Hue, Saturate, Brightness, VignetteRadius, VignetteSoftness;
        platform::Color VignetteColor, ColorBalance;
        float Threshold;
    };
    Filter Current() const;
    Filter _backup{};
};
