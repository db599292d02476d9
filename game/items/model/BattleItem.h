#pragma once
// Skill pieces and use items: items that carry a battle skill and its colour.
#include <memory>
#include <optional>

#include "game/data/SkillJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/items/model/ItemData.h"

class BattleItem : public ItemData {
public:
    void Initialize(std::shared_ptr<ItemJsonData> itemJsonData, int strong, const ::ColorRGB& color,
                    bool forceNativeColor, int multiId, bool lockFlg) override;

    // The skill cost of a skill piece of that colour: the record's fixed cost
    // when any channel of it is at least 1, otherwise SkillCostValue split by
    // the colour's shares, each cost channel taken from the next channel round
    // (R from B, G from R, B from G).
    static ::ColorRGB CalcSkillCost(const ::SkillJsonData& skill, const ::ColorRGB& color);

    // The linked skill-effect record; none when the record links none.
    const std::shared_ptr<SkillTypeJsonData>& SkillJsonData() const { return _skillJsonData; }
    void SetSkillJsonData(std::shared_ptr<SkillTypeJsonData> record) { _skillJsonData = std::move(record); }
    // The colour of the effect; may stay none.
    const std::optional<::ColorRGB>& BattleColor() const { return _battleColor; }
    void SetBattleColor(const ::ColorRGB& color) { _battleColor = color; }
    float BattleFactor() const { return _battleFactor; }
    void SetBattleFactor(float factor) { _battleFactor = factor; }
    const ::ColorRGB& SkillCost() const { return _skillCost; }
    void SetSkillCost(const ::ColorRGB& cost) { _skillCost = cost; }

protected:
    explicit BattleItem(ItemType itemType) : ItemData(itemType) {}

private:
    std::shared_ptr<SkillTypeJsonData> _skillJsonData;
    std::optional<::ColorRGB> _battleColor;
    float _battleFactor = 0.0f;
    ::ColorRGB _skillCost;
};
