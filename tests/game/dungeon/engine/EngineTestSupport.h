#pragma once
// Small builders shared by the dungeon-engine tests: battle items with a
// colour, timed modifiers, and characters standing on a cell.
#include <memory>

#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/items/model/SkillItem.h"
#include "platform/object/GameObject.h"

namespace enginetest {

inline std::shared_ptr<SkillItem> MakeBattleItem(std::shared_ptr<SkillTypeJsonData> record, ColorRGB color,
                                                 float factor, int uniqueId) {
    auto item = std::make_shared<SkillItem>();
    item->SetSkillJsonData(std::move(record));
    item->SetBattleColor(color);
    item->SetBattleFactor(factor);
    item->SetUniqueId(uniqueId);
    return item;
}

template <class P>
std::shared_ptr<P> MakeTimed(int uniqueId, int effectTime, std::shared_ptr<BattleItem> item = nullptr) {
    auto p = std::make_shared<P>();
    p->UniqueId = uniqueId;
    p->EffectTime = effectTime;
    p->BattleItem = std::move(item);
    return p;
}

// A character component on its own scene object, standing on (x, y).
template <class C = CharacterObject>
C* MakeCharacter(int x, int y, std::shared_ptr<CharacterParam> param = std::make_shared<CharacterParam>()) {
    platform::GameObject* object = platform::GameObject::Create("Character");
    C* c = object->AddComponent<C>();
    c->Param = std::move(param);
    c->SetPosition(x, y);
    return c;
}

}  // namespace enginetest
