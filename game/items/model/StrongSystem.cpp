/*
 * Prices an enhancement step and works out the colour it leaves. Both paths split a whole number
 * over the three channels by the material's shares: the price splits the level's stone cost, the
 * colour splits the gap between the item's present channel sum and the power wanted at the next
 * level. The colour path ends in the clamp, which passes on what a channel holds above 255.
 */
#include "game/items/model/StrongSystem.h"

#include <memory>

#include "game/data/EquipJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/SystemFactor.h"
#include "game/items/model/StrongTable.h"

namespace {

// The default also takes levels below 0, so they cost as much as level 10.
int CostOfLevel(int srcStrong) {
    switch (srcStrong) {
        case 0:
            return SystemFactor::CostStrong0;
        case 1:
            return SystemFactor::CostStrong1;
        case 2:
            return SystemFactor::CostStrong2;
        case 3:
            return SystemFactor::CostStrong3;
        case 4:
            return SystemFactor::CostStrong4;
        case 5:
            return SystemFactor::CostStrong5;
        case 6:
            return SystemFactor::CostStrong6;
        case 7:
            return SystemFactor::CostStrong7;
        case 8:
            return SystemFactor::CostStrong8;
        case 9:
            return SystemFactor::CostStrong9;
        default:
            return SystemFactor::CostStrong10;
    }
}

}  // namespace

// With n = 10 and a material of 100, 50, 50 the truncated shares are 5, 2 and 2. The remainder of
// 1 goes to R, giving 6, 2, 2, so the parts still add up to n.
ColorRGB StrongSystem::SplitByShares(int n, const ColorRGB& material) {
    float m = material.R + material.G + material.B;
    // A negative sum counts as 1, so the channels themselves act as the shares. A zero sum skips
    // the division below, and the whole of n lands in R.
    if (m < 0.0f) m = 1.0f;
    int shareR = 0, shareG = 0, shareB = 0;
    if (m != 0.0f) {
        const float total = static_cast<float>(n);
        shareR = ColorRGB::Truncate(material.R / m * total);
        shareG = ColorRGB::Truncate(material.G / m * total);
        shareB = ColorRGB::Truncate(material.B / m * total);
    }
    // Shares of a material with channels far out of range can sum past int;
    // the remainder is taken in 64 bits and lands in range for sane input.
    const long long remainder = static_cast<long long>(n) - shareR - shareG - shareB;
    long long r = shareR, g = shareG, b = shareB;
    // The truncated shares are compared, not the channels. A tie such as G and B at 4 with R at 1
    // falls through to R.
    if (shareG > shareR && shareG > shareB) {
        g += remainder;
    } else if (shareB > shareR && shareB > shareG) {
        b += remainder;
    } else {
        r += remainder;
    }
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)};
}

ColorRGB StrongSystem::CalcCombineCost(int srcStrong, const ColorRGB& matColor) const {
    return SplitByShares(CostOfLevel(srcStrong), matColor);
}

void StrongSystem::CombineItem(int itemId, int srcStrong, ColorRGB& srcColor,
                               const ColorRGB& matColor) const {
    // These stay 0 for a record of another kind or a skill without linked data; the target is then
    // 0.
    int min = 0, max = 0;
    std::shared_ptr<ItemJsonData> record = MasterData::ConvertItemId(itemId);
    if (auto equip = std::dynamic_pointer_cast<EquipJsonData>(record)) {
        min = equip->StrongMin;
        max = equip->StrongMax;
    } else if (auto skill = std::dynamic_pointer_cast<SkillJsonData>(record)) {
        if (skill->Ref_SkillJsonData) {
            min = ColorRGB::Truncate(skill->Ref_SkillJsonData->StrongMin);
            max = ColorRGB::Truncate(skill->Ref_SkillJsonData->StrongMax);
        }
    }
    float target =
        StrongTable::CalcAttackFactor(static_cast<float>(min), static_cast<float>(max), srcStrong + 1);
    float sum = srcColor.R + srcColor.G + srcColor.B;
    // Both sides are truncated first: a target of 130.7 and a sum of 120.4 give 10. An item
    // already above the target gives a negative gap, which takes from the channels.
    int gap = ColorRGB::Truncate(target) - ColorRGB::Truncate(sum);
    ColorRGB amounts = SplitByShares(gap, matColor);
    srcColor.R += amounts.R;
    srcColor.G += amounts.G;
    srcColor.B += amounts.B;
    // The first pass can push a receiving channel over 255, so a second one passes that on. From
    // 300, 250, 100 the first gives 255, 272, 122, the second 263, 255, 130, and the final Clamp
    // 255, 255, 130.
    ClampColor(srcColor);
    ClampColor(srcColor);
    srcColor.Clamp();
}

void StrongSystem::ClampColor(ColorRGB& srcColor) const {
    const bool overR = srcColor.R > 255.0f;
    const bool overG = srcColor.G > 255.0f;
    const bool overB = srcColor.B > 255.0f;
    long long overflow = 0;
    if (overR) overflow += ColorRGB::Truncate(srcColor.R - 255.0f);
    if (overG) overflow += ColorRGB::Truncate(srcColor.G - 255.0f);
    if (overB) overflow += ColorRGB::Truncate(srcColor.B - 255.0f);
    // The flags and the overflow have to be read before this, as it cuts off the excess they
    // measure.
    srcColor.Clamp();

    const float all = static_cast<float>(overflow);
    // Whole-number halving drops an odd unit: an overflow of 45 gives 22 to each of the other two
    // channels.
    const float half = static_cast<float>(overflow / 2);
    if (overR && overG) {
        srcColor.B += all;
    } else if (overR && overB) {
        srcColor.G += all;
    } else if (overG && overB) {
        srcColor.R += all;
    } else if (overR) {
        srcColor.G += half;
        srcColor.B += half;
    } else if (overG) {
        srcColor.R += half;
        srcColor.B += half;
    } else if (overB) {
        srcColor.R += half;
        srcColor.G += half;
    }
}
