#pragma once
// Base of every item, skill-effect and passive record of the master data.
// Records are shared (std::shared_ptr) by the document, the databases and the
// items built from them; the virtual destructor lets lookups tell the kinds apart.
#include <optional>
#include <string>

#include "game/data/LanguageJsonData.h"
#include "game/data/MinMaxValue.h"
#include "platform/codec/JsonRecord.h"

class ItemJsonData {
public:
    enum class ItemType {
        None = 0,
        Weapon = 1,
        Armor = 2,
        Coin = 3,
        Stone = 4,
        Skill = 5,
        SkillType = 6,
        Passiv = 7,
        ColorBig = 8,
        ColorSmall = 9,
        Use = 10,
    };

    ItemJsonData() = default;
    virtual ~ItemJsonData() = default;

    int Id = 0;
    ItemType Type = ItemType::None;
    std::string Path;
    // The key by which other records name this one; "None" stands for no record.
    std::string Name;
    LanguageJsonData ViewNameClass;
    LanguageJsonData DetailClass;
    MinMaxValue DefaultStrong;

    // En 1, Kr 2, Ch 3, Ru 4; anything else gives Jp. No fallback on an empty text.
    const platform::OptionalText& GetViewName(LanguageJsonData::Language lang) const;
    const platform::OptionalText& GetDetail(LanguageJsonData::Language lang) const;
};
RECORD_FIELDS(ItemJsonData, Id, Type, Path, Name, ViewNameClass, DetailClass, DefaultStrong)
