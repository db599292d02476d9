/*
 * Turns a skill or use record into an item's battle colour, skill cost and layered icon.
 * Initialize runs the base setup, finds the linked effect record, then walks a chain of type tests
 * on it. The tests are not exclusive: a later match overwrites the frame, icon and colours left by
 * an earlier one, so their order is part of the result. Two colours travel through the chain,
 * _battleColor for the effect itself and a local one for display. The display colour is final only
 * after the last test, and the cost, view colour and sprite paths are derived from it there.
 */
#include "game/items/model/BattleItem.h"

#include <string>

#include "game/data/ColorCalc.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/UseJsonData.h"

namespace {

const ::ColorRGB kWhite(255.0f, 255.0f, 255.0f);
const std::string kSkillPath = "Sprite/Item/skill/";

}  // namespace

void BattleItem::Initialize(std::shared_ptr<ItemJsonData> itemJsonData, int strong, const ::ColorRGB& color,
                            bool forceNativeColor, int multiId, bool lockFlg) {
    ItemData::Initialize(itemJsonData, strong, color, forceNativeColor, multiId, lockFlg);
    const auto* skillRecord = dynamic_cast<const ::SkillJsonData*>(itemJsonData.get());
    // The effect comes from the skill record itself or from the one a use item links. The
    // SkillRecord pointer is tested again further down, because photo and cost belong to skill
    // pieces only.
    if (skillRecord) {
        _skillJsonData = skillRecord->Ref_SkillJsonData;
    } else if (const auto* use = dynamic_cast<const UseJsonData*>(itemJsonData.get())) {
        _skillJsonData = use->Ref_SkillJsonData;
    }
    if (_skillJsonData) _battleFactor = _skillJsonData->SkillFactor;

    ::ColorRGB shown = kWhite;
    // Cleared so that an effect matched by no test below ends with no battle colour, while the
    // display colour stays white.
    _battleColor.reset();
    std::string frame = "skill_frame_01";
    std::string icon = "skill_icon_01";
    // May be null when nothing is linked. A dynamic_cast of null gives null, so all the tests
    // below then fail and the default frame and icon stay. The rule lambda reads effect unchecked,
    // so call it only after a cast has succeeded.
    const SkillTypeJsonData* effect = _skillJsonData.get();

    // Rule from X: the owned colour as it stands, or X over the effect's level limits.
    auto rule = [&](const ::ColorRGB& fixed) {
        ::ColorRGB c = forceNativeColor
                           ? color
                           : ColorCalc::ItemColor(fixed, color, strong, effect->StrongMin, effect->StrongMax);
        _battleColor = c;
        shown = c;
    };
    // Leaves the display colour as it was, unlike rule. Nothing later in this method turns the
    // view colour back on.
    auto plainWhite = [&]() {
        _battleColor = kWhite;
        SetIsViewColor(false);
    };

    // Move effects have three outcomes: an owned colour kept as it stands, an attacking move
    // coloured by its AttackPower with the default icon, and a plain move in black. Black has no
    // shares to split, so a plain move costs nothing unless its record has a fixed cost or a later
    // test recolours it.
    const auto* move = dynamic_cast<const MoveJsonData*>(effect);
    if (!move) {
        if (const auto* attack = dynamic_cast<const AttackJsonData*>(effect)) rule(attack->AttackPower);
    } else if (forceNativeColor) {
        frame = "skill_frame_02";
        icon = "skill_icon_08";
        _battleColor = color;
        shown = color;
    } else if (move->AttackCheck) {
        frame = "skill_frame_02";
        rule(move->AttackPower);
    } else {
        frame = "skill_frame_02";
        icon = "skill_icon_08";
        _battleColor = ::ColorRGB(0.0f, 0.0f, 0.0f);
        shown = ::ColorRGB(0.0f, 0.0f, 0.0f);
    }
    // Must come after the attack rule, whose colour it replaces. White also splits the cost
    // evenly: a SkillCostValue of 30 gives 30 * 255 / 765 = 10 per channel, if no fixed cost
    // applies.
    if (const auto* push = dynamic_cast<const AttackPushJsonData*>(effect); push && push->RateDamage >= 1) {
        _battleColor = kWhite;
        shown = kWhite;
        SetIsViewColor(false);
    }
    if (const auto* r = dynamic_cast<const CriticalOccuBuffJsonData*>(effect)) {
        frame = "skill_frame_04";
        icon = "skill_icon_02";
        rule(r->BuffColor);
    }
    if (const auto* r = dynamic_cast<const CriticalOccuDebuffJsonData*>(effect)) {
        frame = "skill_frame_03";
        icon = "skill_icon_05";
        rule(r->DebuffColor);
    }
    if (const auto* r = dynamic_cast<const CriticalPowerBuffJsonData*>(effect)) {
        frame = "skill_frame_04";
        icon = "skill_icon_02";
        rule(r->BuffColor);
    }
    if (const auto* r = dynamic_cast<const CriticalPowerDebuffJsonData*>(effect)) {
        frame = "skill_frame_03";
        icon = "skill_icon_05";
        rule(r->DebuffColor);
    }
    // Attack buffs get their own icon; every other buffer type shares skill_icon_03. The debuff
    // test below divides its icons the same way.
    if (const auto* r = dynamic_cast<const BuffJsonData*>(effect)) {
        frame = "skill_frame_04";
        icon = r->BufferType == BuffJsonData::BuffType::Attack ? "skill_icon_02" : "skill_icon_03";
        rule(r->BuffColor);
    }
    if (const auto* r = dynamic_cast<const DebuffJsonData*>(effect)) {
        frame = "skill_frame_03";
        icon = r->DebufferType == DebuffJsonData::DebuffType::Attack ? "skill_icon_05" : "skill_icon_06";
        rule(r->DebuffColor);
    }
    if (const auto* r = dynamic_cast<const RecoverJsonData*>(effect)) {
        frame = "skill_frame_02";
        icon = "skill_icon_08";
        rule(r->RecoverColor);
    }
    // The two colours part here: the battle keeps RecoverColor, while the icon and the cost split
    // use white.
    if (const auto* r = dynamic_cast<const ColorJsonData*>(effect)) {
        frame = "skill_frame_02";
        icon = "skill_icon_08";
        _battleColor = r->RecoverColor;
        shown = kWhite;
        SetIsViewColor(false);
    }
    // Coloured by AttackPower, not by a debuff colour, although frame and icon are those of a
    // debuff.
    if (const auto* r = dynamic_cast<const AttackDebuffJsonData*>(effect)) {
        frame = "skill_frame_03";
        icon = r->DebufferType == DebuffJsonData::DebuffType::Attack ? "skill_icon_05" : "skill_icon_06";
        rule(r->AttackPower);
    }
    if (const auto* r = dynamic_cast<const AttackDrainJsonData*>(effect)) {
        frame = "skill_frame_01";
        icon = "skill_icon_01";
        rule(r->AttackPower);
    }
    if (dynamic_cast<const QuickJsonData*>(effect)) {
        frame = "skill_frame_04";
        icon = "skill_icon_04";
        plainWhite();
    }
    if (dynamic_cast<const RateAttackJsonData*>(effect)) {
        frame = "skill_frame_01";
        icon = "skill_icon_01";
        plainWhite();
    }
    if (dynamic_cast<const RateRecoverJsonData*>(effect)) {
        frame = "skill_frame_02";
        icon = "skill_icon_08";
        plainWhite();
    }
    if (dynamic_cast<const StopJsonData*>(effect) || dynamic_cast<const SlowJsonData*>(effect)) {
        frame = "skill_frame_03";
        icon = "skill_icon_07";
        plainWhite();
    }

    ItemPaths& paths = ItemPath();
    // Placed after the chain because the cost is split by the final display colour. Without a save
    // system there is no photo and the standard icon is used.
    if (skillRecord) {
        LocalSaveSystem* save = LocalSaveSystem::Instance();
        paths.PhotoData =
            save ? save->Data().ItemPhotoSettingDatabase.FindItemPhotoName(skillRecord->Id, skillRecord->Name)
                 : std::nullopt;
        _skillCost = CalcSkillCost(*skillRecord, shown);
    }
    SetViewColor(shown);
    SetColor(ColorCalc::CalcGameColor(shown).ConvertColor());

    // Paths that are already filled win over the skill layers below. Colours, cost and photo have
    // been set by now in either case.
    if (!paths.Paths.empty()) return;
    paths.Skill = true;
    // With a photo the icon is only the fallback and the list starts at the frame. Without one,
    // skill_icon_04 in skill_frame_04 gives skill_icon_04, skill_frame_04_02, skill_frame_04_01,
    // in that order.
    if (paths.PhotoData)
        paths.PhotoFallback = kSkillPath + icon;
    else
        paths.Paths.push_back(kSkillPath + icon);
    paths.Paths.push_back(kSkillPath + frame + "_02");
    paths.Paths.push_back(kSkillPath + frame + "_01");
    paths.ColorLayer = 1;
    paths.OffsetZ = 0.1f;
}

::ColorRGB BattleItem::CalcSkillCost(const ::SkillJsonData& skill, const ::ColorRGB& color) {
    const ::ColorRGB& fixed = skill.SkillCost;
    // One channel of at least 1 makes the whole fixed cost count, zeros included: (0, 5, 0) is
    // returned as it is.
    if (fixed.GetR() >= 1 || fixed.GetG() >= 1 || fixed.GetB() >= 1) return fixed;
    float s = color.R + color.G + color.B;
    // Guards the division below; black makes the skill free.
    if (s <= 0.0f) return {0.0f, 0.0f, 0.0f};
    const float value = skill.SkillCostValue;
    // The shares add up to value again. With value 30 and colour (200, 100, 0), s is 300 and the
    // cost is (0, 20, 10).
    return {value * color.B / s, value * color.R / s, value * color.G / s};
}
