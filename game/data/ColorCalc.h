#pragma once
// The colour formulas: game colours to the tints of models, effects, status
// items and floors. Everything is single precision, step by step, and every
// power is a float power. The class has no state.
#include <cstdint>

#include "game/data/ColorRGB.h"
#include "platform/math/Color.h"

class DungeonJsonData;
class FloorData;

class ColorCalc {
public:
    ColorCalc() = delete;

    // Limits f to 0..1.
    static float Clamp(float f);
    // Tint of attack, skill and step effects.
    static ColorRGB CalcEffectColor(const ColorRGB& inColor);
    // Tint of an enemy's model.
    static ColorRGB CalcEnemyColor(const ColorRGB& inColor);
    // Tint of the weapon on a character model.
    static ColorRGB CalcWeaponColor(const ColorRGB& inColor);
    // Tint of armour, and the shown colour of item and status colours.
    static ColorRGB CalcGameColor(const ColorRGB& inColor);
    // The player's model colour from its status colour.
    static platform::Color CalcGameColorConvertColor(const ColorRGB& inColor);
    // Shown colour of a floor.
    static ColorRGB CalcFloorColor(const ColorRGB& inColor);
    // Tint of a status item; the item colour plays no part.
    static ColorRGB StatusColor(const ColorRGB& status, const ColorRGB& itemColor);
    // src pulled toward sample in hue, saturation and value.
    static ColorRGB SnapColor(const ColorRGB& src, const ColorRGB& sample);
    // A random colour near seed. Draws, in order: Gaussian::Rand, one uniform
    // float, Gaussian::Calc, Gaussian::Rand.
    static ColorRGB RandomColor(const ColorRGB& seed);

    // The colour of an equipment or skill item at an enhancement level: the
    // level's power split by the floor colour's shares, unless the master data
    // fixes a colour (any channel of editorColor above 0). Clamped to 0..255.
    static ColorRGB ItemColor(const ColorRGB& editorColor, const ColorRGB& floorColor, int strong, float strongMin,
                              float strongMax);
    // The random addend of floor item colours, both limits included.
    static int32_t ItemColorRandom();
    // The colour of an item placed on a floor; never black. Draws R, G, B in
    // that order. dungeonData plays no part.
    static ColorRGB ItemColor(const DungeonJsonData* dungeonData, const FloorData& floorData);
    // RandomColor of the floor's colour.
    static ColorRGB Randomize(const FloorData& floorData);
};
