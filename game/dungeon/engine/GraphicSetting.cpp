#include "game/dungeon/engine/GraphicSetting.h"

void GraphicSetting::Backup() {
    _backup = Filter{Hue, Saturate, Brightness, VignetteRadius, VignetteSoftness, VignetteColor, ColorBalance, Threshold};
}

void GraphicSetting::Restore() {
    Hue = _backup.Hue;
    Saturate = _backup.Saturate;
    Brightness = _backup.Brightness;
    VignetteRadius = _backup.VignetteRadius;
    VignetteSoftness = _backup.VignetteSoftness;
    VignetteColor = _backup.VignetteColor;
    ColorBalance = _backup.ColorBalance;
    Threshold = _backup.Threshold;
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
