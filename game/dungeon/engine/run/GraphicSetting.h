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
    platform::Color SkyDomeColor = platform::Color::White();
    float SkyDomeOffsetColor = 1.0f;
    // The run writes the fog mask's colour every frame.
    platform::Color DungeonMaskColor = platform::Color::White();
    bool FrontSnowEnable = false;
    float Hue = 0.0f;
    float Saturate = 1.0f;
    float Bright = 1.0f;
    float Vradius = 0.695f;
    float Vsoft = 0.262f;
    platform::Color Vcolor = platform::Color::White();
    platform::Color ColorBalance = platform::Color::White();
    float Threshold = 0.0f;
    platform::Color SnowMinColor{1.0f, 1.0f, 1.0f, 240.0f / 255.0f};
    platform::Color SnowMaxColor{1.0f, 200.0f / 255.0f, 237.0f / 255.0f, 40.0f / 255.0f};

    void Backup();
    // Puts the saved filter values back; without a Backup nothing changes.
    void Restore();
    bool HasBackup() const { return _backup.has_value(); }

private:
    // The eight grading values, in the order Backup saves them.
    struct Filter {
        float Hue, Saturate, Bright, Vradius, Vsoft;
        platform::Color Vcolor, ColorBalance;
        float Threshold;
    };
    std::optional<Filter> _backup;
};
