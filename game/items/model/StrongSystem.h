#pragma once
// Enhancement rules: the stone cost of one step, the colour after a step and
// the clamp that passes overflow on. A rules object without state; callers
// make one and call it.
#include "game/data/ColorRGB.h"

class StrongSystem {
public:
    StrongSystem() = default;

    // Stones of each colour that enhancing an item at srcStrong costs with a
    // material of matColor: the level's total split by the material's shares.
    ColorRGB CalcCombineCost(int srcStrong, const ColorRGB& matColor) const;
    // Turns srcColor (a copy of the item's colour) into the colour of item
    // itemId after one step from srcStrong with a material of matColor.
    void CombineItem(int itemId, int srcStrong, ColorRGB& srcColor, const ColorRGB& matColor) const;
    // Clamps to 0..255 and hands what the channels above 255 lost to the others.
    void ClampColor(ColorRGB& srcColor) const;

private:
    // n split by the channel shares of material, truncated; the remainder goes
    // to the strictly largest share, or to R when there is none.
    static ColorRGB SplitByShares(int n, const ColorRGB& material);
};
