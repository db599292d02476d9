/*
 * Joins eight record lists into one numbered sequence and answers lookups by id, by name or by
 * random draw from it. Load stores the lists first, then enters each record's position in two
 * indexes; a lookup turns a key into a position and the position back into a record. The indexes
 * read their keys through the lists, so the lists must stay unchanged between loads. Referense and
 * Referense2 walk the loaded lists, so they come after Load and again after a reload brings in new
 * records.
 */
#include "game/data/ItemDatabase.h"

#include <utility>

#include "game/data/PassivDatabase.h"
#include "game/data/SkillDatabase.h"
#include "game/dungeon/map/FloorData.h"
#include "platform/object/Random.h"

void ItemDatabase::Load(const MasterJsonDataExport& masterData) {
    Fill(masterData);
}

// A named rvalue reference is itself an lvalue; without std::move, Fill would copy the lists.
void ItemDatabase::Load(MasterJsonDataExport&& masterData) {
    Fill(std::move(masterData));
}

template <class Root>
void ItemDatabase::Fill(Root&& masterData) {
    // Forwarding the same object eight times is sound because each line takes a different member,
    // and a move empties only that member.
    _weapons = std::forward<Root>(masterData).Weapons;
    _armors = std::forward<Root>(masterData).Armors;
    _coins = std::forward<Root>(masterData).Coins;
    _stones = std::forward<Root>(masterData).Stones;
    _skills = std::forward<Root>(masterData).Skills;
    _colorBigs = std::forward<Root>(masterData).ColorBigs;
    _colorSmalls = std::forward<Root>(masterData).ColorSmalls;
    _uses = std::forward<Root>(masterData).Uses;

    const std::size_t count = Count();
    _byId.Reset(count);
    _byName.Reset(count);
    std::size_t position = 0;
    // The indexes are given positions, and these callbacks fetch the key stored at one. They look
    // into the member lists, which is why the lists are assigned before this point.
    auto idAt = [this](std::size_t at) { return RecordAt(at)->Id; };
    auto nameAt = [this](std::size_t at) { return std::string_view(RecordAt(at)->Name); };
    WithLists([&](const auto&... lists) {
        auto take = [&](const auto& list) {
            for (const auto& record : list) {
                _byId.Add(position, record->Id, idAt);
                _byName.Add(position, std::string_view(record->Name), nameAt);
                // The position runs on across lists and must advance for duplicates too, or it
                // would drift from RecordAt. With 3 weapons and 2 armours, the armours get 3 and 4
                // and the first coin 5.
                ++position;
            }
        };
        (take(lists), ...);
    });
}

std::size_t ItemDatabase::Count() const {
    return WithLists([](const auto&... lists) { return (lists.size() + ...); });
}

const ItemJsonData* ItemDatabase::RecordAt(std::size_t position) const {
    // The leading :: picks the free template; the member of the same name would hide it.
    return WithLists([&](const auto&... lists) { return ::RecordAt<ItemJsonData>(position, lists...); });
}

std::shared_ptr<ItemJsonData> ItemDatabase::SharedAt(std::size_t position) const {
    return WithLists([&](const auto&... lists) { return SharedRecordAt<ItemJsonData>(position, lists...); });
}

// Duplicate names are all kept, although FindName reaches just the first of them.
std::vector<std::string> ItemDatabase::GetAllList() const {
    std::vector<std::string> names;
    names.reserve(Count());
    WithLists([&names](const auto&... lists) {
        auto take = [&names](const auto& list) {
            for (const auto& record : list) names.push_back(record->Name);
        };
        (take(lists), ...);
    });
    return names;
}

std::shared_ptr<ItemJsonData> ItemDatabase::Find(int itemId) const {
    const auto at = _byId.Find(itemId, [this](std::size_t p) { return RecordAt(p)->Id; });
    // Tests whether a position was found, not its value, since position 0 is a valid hit.
    return at ? SharedAt(*at) : nullptr;
}

std::shared_ptr<ItemJsonData> ItemDatabase::FindName(std::string_view itemName) const {
    // Checked before the index, so even a record carrying this name can't be reached by name.
    if (itemName == "None") return nullptr;
    const auto at =
        _byName.Find(itemName, [this](std::size_t p) { return std::string_view(RecordAt(p)->Name); });
    return at ? SharedAt(*at) : nullptr;
}

ServerDefine::ItemSubCategoryId ItemDatabase::GetSubCategoryId(const ItemJsonData* jsonData) {
    // A dynamic_cast of null gives null, so a null argument passes through all three tests to the
    // last return.
    if (dynamic_cast<const EquipJsonData*>(jsonData)) return ServerDefine::ItemSubCategoryId::Equip;
    if (dynamic_cast<const SkillJsonData*>(jsonData)) return ServerDefine::ItemSubCategoryId::Skill;
    if (dynamic_cast<const UseJsonData*>(jsonData)) return ServerDefine::ItemSubCategoryId::Use;
    return ServerDefine::ItemSubCategoryId::Stone;
}

// A drawn name that is "None" or matches no record gives null, and the callers' casts pass that
// null on.
std::shared_ptr<ItemJsonData> ItemDatabase::FindRandom(const platform::TextList& names) const {
    if (names.empty()) return nullptr;
    int index = platform::Random::Range(0, static_cast<int>(names.size()));
    return FindName(names[index]);
}

std::shared_ptr<EquipJsonData> ItemDatabase::GetRandomEquipJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<EquipJsonData>(FindRandom(floorData.ArrangeJsonData()->EquipItems));
}

std::shared_ptr<CoinJsonData> ItemDatabase::GetRandomCoinJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<CoinJsonData>(FindRandom(floorData.ArrangeJsonData()->CoinItems));
}

std::shared_ptr<StoneJsonData> ItemDatabase::GetRandomStoneJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<StoneJsonData>(FindRandom(floorData.ArrangeJsonData()->StoneItems));
}

std::shared_ptr<SkillJsonData> ItemDatabase::GetRandomSkillJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<SkillJsonData>(FindRandom(floorData.ArrangeJsonData()->SkillItems));
}

std::shared_ptr<StatusJsonData> ItemDatabase::GetRandomStatusJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<StatusJsonData>(FindRandom(floorData.ArrangeJsonData()->StatusItems));
}

std::shared_ptr<UseJsonData> ItemDatabase::GetRandomUseJsonData(const FloorData& floorData) const {
    return std::dynamic_pointer_cast<UseJsonData>(FindRandom(floorData.ArrangeJsonData()->UseItems));
}

void ItemDatabase::Referense(const SkillDatabase& skillDatabase) {
    // The link is written into the shared record itself, so every other holder of that record sees
    // it.
    for (const auto& skill : _skills) skill->Ref_SkillJsonData = skillDatabase.FindSkill(skill->Skill);
    for (const auto& use : _uses) use->Ref_SkillJsonData = skillDatabase.FindSkill(use->Skill);
}

void ItemDatabase::Referense2(const PassivDatabase& passivDatabase) {
    for (const auto& weapon : _weapons)
        weapon->Ref_PassivJsonData = passivDatabase.FindPassiv(weapon->PassivName);
    for (const auto& armor : _armors)
        armor->Ref_PassivJsonData = passivDatabase.FindPassiv(armor->PassivName);
}
