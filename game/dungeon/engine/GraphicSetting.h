#pragma once
// The dungeon's look settings: the colours the map and camera read, and the
// screen filter values that the post-processing takes and the scenario's
// filter commands write. Backup and Restore keep the filter values a scenario
// may change.
#include <optional>

#include "game/core/CustomBehaviour.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Color.h"

class GraphicSetting : public CustomBehaviour {
    PLATFORM_REGISTRABLE(GraphicSetting);

public:
    platform::Color DungeonMaskColor = platform::Color::Black();
    platform::Color SkyDomeColor = platform::Color::White();
    float SkyDomeOffsetColor = 0.0f;
    bool FrontSnowEnable = false;
    platform::Color SnowMinColor = platform::Color::White();
    platform::Color SnowMaxColor = platform::Color::White();

    float Hue = 0.0f;
    float Saturate = 1.0f;
    float Brightness = 1.0f;
    float Threshold = 0.0f;
    platform::Color ColorBalance = platform::Color::White();
    float VignetteRadius = 1.0f;
    float VignetteSoftness = 0.5f;
    platform::Color VignetteColor = platform::Color::Black();

    void Backup();
    // Puts the saved filter values back; without a Backup nothing changes.
    void Restore();
    bool HasBackup() const { return _backup.has_value(); }

private:
    struct Filter {
        float Hue = 0.0f;
        float Saturate = 1.0f;
        float Brightness = 1.0f;
        float VignetteRadius = 1.0f;
        float VignetteSoftness = 0.5f;
        platform::Color VignetteColor = platform::Color::Black();
        platform::Color ColorBalance = platform::Color::White();
        float Threshold = 0.0f;
    };
    std::optional<Filter> _backup;
};
