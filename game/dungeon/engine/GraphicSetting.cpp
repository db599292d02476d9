/*
 * Saves and puts back the screen filter values, and registers the look settings by name as
 * component fields.
 */
#include "game/dungeon/engine/GraphicSetting.h"

void GraphicSetting::Backup() {
    // Filter is filled by position, so this order must match its declaration; two floats swapped
    // by mistake would still compile. A second Backup replaces the first.
    _backup = Filter{Hue, Saturate, Brightness, VignetteRadius, VignetteSoftness, VignetteColor, ColorBalance, Threshold};
}

void GraphicSetting::Restore() {
    // A restore with nothing saved would write the construction values over the scene's.
    if (!_backup) return;
    // The saved values are kept afterwards, so Restore can run again and HasBackup stays true.
    // Mask, sky and snow settings are not part of them.
    const Filter& b = *_backup;
    Hue = b.Hue;
    Saturate = b.Saturate;
    Brightness = b.Brightness;
    VignetteRadius = b.VignetteRadius;
    VignetteSoftness = b.VignetteSoftness;
    VignetteColor = b.VignetteColor;
    ColorBalance = b.ColorBalance;
    Threshold = b.Threshold;
}

PLATFORM_REGISTER_COMPONENT(GraphicSetting, "GraphicSetting") {
    type.Field("DungeonMaskColor", &GraphicSetting::DungeonMaskColor)
        .Field("SkyDomeColor", &GraphicSetting::SkyDomeColor)
        .Field("SkyDomeOffsetColor", &GraphicSetting::SkyDomeOffsetColor)
        .Field("FrontSnowEnable", &GraphicSetting::FrontSnowEnable)
        .Field("SnowMinColor", &GraphicSetting::SnowMinColor)
        .Field("SnowMaxColor", &GraphicSetting::SnowMaxColor)
        .Field("Hue", &GraphicSetting::Hue)
        .Field("Saturate", &GraphicSetting::Saturate)
        .Field("Brightness", &GraphicSetting::Brightness)
        .Field("Threshold", &GraphicSetting::Threshold)
        .Field("ColorBalance", &GraphicSetting::ColorBalance)
        .Field("VignetteRadius", &GraphicSetting::VignetteRadius)
        .Field("VignetteSoftness", &GraphicSetting::VignetteSoftness)
        .Field("VignetteColor", &GraphicSetting::VignetteColor);
}
