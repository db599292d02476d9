/*
 * Turns a master-data record into what the player sees: texts in the current language, a list of
 * picture layers and a tint. Initialize copies the plain values, then picks layers and tint by the
 * record's type. Use items go through a table that maps the class of their effect to a chip
 * picture and a colour rule. The tint is built in a local variable and stored once at the end.
 */
#include "game/items/model/ItemData.h"

#include <utility>

#include "game/data/MessageTextSystem.h"
#include "game/data/MoneyJsonData.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/data/UseJsonData.h"
#include "platform/object/Random.h"

namespace {

// Chip pictures are looked up under the first prefix; pictures named by a record's Path, and the
// colour layers paired with them, under the second.
const std::string kItemPath = "Sprite/Item/";
const std::string kMasterPath = "Sprite/Item/master/";

// On tints the chip with the item's own colour. Off makes it white and clears _isViewColor.
// OnBelowFullRate picks one of the two from the effect's RateDamage.
enum class ViewColorRule { On, Off, OnBelowFullRate };

struct UseChip {
    // A plain function pointer, so each row can hold its own instantiation of Is.
    bool (*matches)(const SkillTypeJsonData&);
    const char* chip;
    ViewColorRule viewColor;
};

template <class T>
bool Is(const SkillTypeJsonData& record) {
    return dynamic_cast<const T*>(&record) != nullptr;
}

// Tested in this order; a record of a derived class matches its base's row too.
const UseChip kUseChips[] = {
    {Is<AttackJsonData>, "AttackItemChip", ViewColorRule::On},
    {Is<BuffJsonData>, "BuffItemChip", ViewColorRule::Off},
    {Is<ColorJsonData>, "StatusItemChip", ViewColorRule::Off},
    {Is<DebuffJsonData>, "DebuffItemChip", ViewColorRule::Off},
    {Is<RecoverJsonData>, "RecoverItemChip", ViewColorRule::Off},
    {Is<AnalyzeJsonData>, "UseItemChip", ViewColorRule::Off},
    {Is<AttackDebuffJsonData>, "AttackItemChip", ViewColorRule::On},
    {Is<AttackDrainJsonData>, "AttackItemChip", ViewColorRule::On},
    {Is<BasillaJsonData>, "UseItemChip", ViewColorRule::Off},
    {Is<InvisibleJsonData>, "UseItemChip", ViewColorRule::Off},
    {Is<LlaJsonData>, "UseItemChip", ViewColorRule::Off},
    {Is<QuickJsonData>, "BuffItemChip", ViewColorRule::Off},
    {Is<RateAttackJsonData>, "AttackItemChip", ViewColorRule::Off},
    {Is<RateRecoverJsonData>, "RecoverItemChip", ViewColorRule::Off},
    {Is<RemyraJsonData>, "UseItemChip", ViewColorRule::Off},
    {Is<SlowJsonData>, "DebuffItemChip", ViewColorRule::Off},
    {Is<StopJsonData>, "DebuffItemChip", ViewColorRule::Off},
    {Is<MoveJsonData>, "UseItemChip", ViewColorRule::Off},
    {Is<AttackPushJsonData>, "AttackItemChip", ViewColorRule::OnBelowFullRate},
};

}  // namespace

ItemData::ItemType ItemData::RandomItem() {
    // Max is the excluded upper bound: the range is 1 to 7 and the draw gives 1 to 6. None is
    // never drawn, and a new kind placed just before Max joins the draw without a change here.
    return static_cast<ItemType>(
        platform::Random::Range(static_cast<int>(ItemType::Equip), static_cast<int>(ItemType::Max)));
}

// The colour passed in is kept unchanged in _colorRGB, while _color is worked out separately
// below. forceNativeColor is not read at this level. The item's own _itemType is not touched
// either; it comes from the constructor.
void ItemData::Initialize(std::shared_ptr<ItemJsonData> itemJsonData, int strong, const ::ColorRGB& color,
                          bool /*forceNativeColor*/, int multiId, bool lockFlg) {
    _multiId = multiId;
    _lockFlg = lockFlg;
    _jsonData = std::move(itemJsonData);
    _strong = strong;
    _colorRGB = color;
    // Read from the member, because the parameter is empty after the move.
    const ItemJsonData* record = _jsonData.get();
    if (record) {
        // The texts are copied in the language set at this moment; a later change of language does
        // not reach an item that is already built.
        const LanguageJsonData::Language language = MessageTextSystem::Language();
        _systemName = record->Name;
        _viewName = record->ViewNameClass.GetText(language);
        _detail = record->DetailClass.GetText(language);
    }

    // A random opaque colour is the starting tint. Types that assign no tint of their own, such as
    // weapons, armour and the two colour items, keep it.
    platform::Color tint;
    tint.r = platform::Random::Value();
    tint.g = platform::Random::Value();
    tint.b = platform::Random::Value();
    tint.a = 1.0f;

    // A missing record counts as None and falls to the default case, so the item keeps empty texts
    // and no layers. This is the record's enum, not the ItemType declared in ItemData.
    const ItemJsonData::ItemType recordType = record ? record->Type : ItemJsonData::ItemType::None;
    // Static, so that the path reference below has a lasting string to refer to when there is no
    // record.
    static const std::string noPath;
    const std::string& path = record ? record->Path : noPath;
    // A reference into _itemPath, so each assignment in the switch changes the item itself.
    std::vector<std::string>& layers = _itemPath.Paths;
    switch (recordType) {
        case ItemJsonData::ItemType::Weapon:
            if (!path.empty()) {
                // The colour picture goes first, in step with ColorLayer 0 below. With a Path of
                // sword_01 the layers are Sprite/Item/master/weapon_color_01 and
                // Sprite/Item/master/sword_01.
                layers = {kMasterPath + "weapon_color_01", kMasterPath + path};
            } else {
                layers = {kItemPath + "WeaponItemChip"};
            }
            _itemPath.ColorLayer = 0;
            break;
        case ItemJsonData::ItemType::Armor:
            if (!path.empty()) {
                layers = {kMasterPath + "armor_color_01", kMasterPath + path};
            } else {
                layers = {kItemPath + "ArmorItemChip"};
            }
            _itemPath.ColorLayer = 0;
            break;
        case ItemJsonData::ItemType::Coin:
            layers = {kItemPath + "CoinItemChip"};
            // The item starts with _isViewColor true and the cases here only clear it; coins have
            // a fixed yellow tint instead of an item colour.
            _isViewColor = false;
            tint = {1.0f, 1.0f, 0.0f, 1.0f};
            break;
        case ItemJsonData::ItemType::Stone: {
            // A record that claims to be a stone without being one has no amounts.
            const auto* stone = dynamic_cast<const StoneJsonData*>(record);
            // Tested first, so a record with this amount is shown as the white crystal even if it
            // also carries red, green or blue amounts.
            if (stone && stone->StoneVezudov >= 1) {
                layers = {kMasterPath + "item_dreamcrystal_02"};
                tint = platform::Color::White();
            } else {
                layers = {kMasterPath + "item_dreamcrystal_color_01", kMasterPath + "item_dreamcrystal_01"};
                _itemPath.ColorLayer = 0;
                // Each amount only switches its channel on or off. Amounts of 3 red, 0 green and 1
                // blue give (1, 0, 1), a magenta; the size of the amount does not change the
                // brightness.
                tint = {stone && stone->StoneR >= 1 ? 1.0f : 0.0f, stone && stone->StoneG >= 1 ? 1.0f : 0.0f,
                        stone && stone->StoneB >= 1 ? 1.0f : 0.0f, 1.0f};
            }
            _isViewColor = false;
            break;
        }
        case ItemJsonData::ItemType::ColorBig:
            layers = {kItemPath + "ColorBigItemChip"};
            break;
        case ItemJsonData::ItemType::ColorSmall:
            if (path.empty()) {
                layers = {kItemPath + "ColorSmallItemChip"};
            } else if (path == "item_seed_01") {
                // Each of the three known pictures is paired with its own colour layer. Only the
                // seed changes the offset and shadow, and only the flower the scale; the fruit
                // keeps the defaults of ItemPaths.
                layers = {kMasterPath + "item_seed_color_01", kMasterPath + "item_seed_01"};
                _itemPath.OffsetZ = 0.1f;
                _itemPath.ShadowScale = 0.8f;
            } else if (path == "item_flower_01") {
                layers = {kMasterPath + "item_flower_color_01", kMasterPath + "item_flower_01"};
                _itemPath.Scale = 0.8f;
            } else if (path == "item_fruit_01") {
                layers = {kMasterPath + "item_fruit_color_01", kMasterPath + "item_fruit_01"};
            }
            _itemPath.ColorLayer = 0;
            break;
        case ItemJsonData::ItemType::Use: {
            const auto* use = dynamic_cast<const UseJsonData*>(record);
            const SkillTypeJsonData* effect = use ? use->Ref_SkillJsonData.get() : nullptr;
            if (effect) {
                // An effect derived from another class matches both rows; the
                // item shows one chip, that of the most specific row.
                const char* chip = nullptr;
                for (const UseChip& row : kUseChips) {
                    // The loop does not stop at a match: a later row overwrites the chip and tint
                    // of an earlier one. A row for a derived class therefore has to stand below
                    // the row of its base.
                    if (!row.matches(*effect)) continue;
                    chip = row.chip;
                    bool on = row.viewColor == ViewColorRule::On;
                    if (row.viewColor == ViewColorRule::OnBelowFullRate)
                        on = static_cast<const AttackPushJsonData*>(effect)->RateDamage < 1;
                    if (on) {
                        tint = color.ConvertColor();
                    } else {
                        _isViewColor = false;
                        tint = platform::Color::White();
                    }
                }
                if (chip) layers = {kItemPath + chip};
                // These two effects have no row of their own in the table, so their flag is
                // cleared here.
                if (Is<DavevaDropJsonData>(*effect) || Is<MemoryPrisnJsonData>(*effect)) _isViewColor = false;
            }
            // A picture named by the record replaces the chip, but the tint and flag chosen above
            // stay. It stands outside the effect block so that an item without an effect still
            // gets its picture.
            if (!path.empty()) layers = {kMasterPath + path};
            break;
        }
        default:
            // Skill pieces get their recipe from the battle-item rule; effect
            // and passive records have no picture.
            break;
    }
    _color = tint;
}
