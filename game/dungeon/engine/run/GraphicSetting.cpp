/*
 * Saves and puts back the screen filter values, and registers the look settings as named fields.
 * There is one saved set: a second Backup replaces the first, while Restore leaves it in place and
 * can be repeated. Sky, snow and mask colours are not part of it.
 */
#include "game/dungeon/engine/run/GraphicSetting.h"

void GraphicSetting::Backup() {
    // The values are matched to the members of Filter by position. Five floats stand side by side,
    // so a swapped pair would still compile.
    _backup = Filter{Hue, Saturate, Bright, Vradius, Vsoft, Vcolor, ColorBalance, Threshold};
}

void GraphicSetting::Restore() {
    // A restore with nothing saved would write the construction values over the scene's.
    if (!_backup) return;
    const Filter& b = *_backup;
    Hue = b.Hue;
    Saturate = b.Saturate;
    Bright = b.Bright;
    Vradius = b.Vradius;
    Vsoft = b.Vsoft;
    Vcolor = b.Vcolor;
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
        .Field("Bright", &GraphicSetting::Bright)
        .Field("Threshold", &GraphicSetting::Threshold)
        .Field("ColorBalance", &GraphicSetting::ColorBalance)
        .Field("Vradius", &GraphicSetting::Vradius)
        .Field("Vsoft", &GraphicSetting::Vsoft)
        .Field("Vcolor", &GraphicSetting::Vcolor);
}
