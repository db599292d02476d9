/*
 * Checks how master records turn into items: which picture paths, tints, colours, levels and costs
 * they show, and how owned or stocked data becomes carried items. Most tests take records by id
 * from the shared fixture and go through ItemManager::CreateItem, while coins and stones are built
 * directly because the factory returns null for them. Calculated colours depend on the record's
 * range, the level and the colour passed in; a forced colour bypasses that calculation. The last
 * two tests need no records: one computes skill costs from a hand-made skill, the other drives the
 * random kind with a scripted generator.
 */
#include "game/items/model/ItemData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemTestWorld.h"
#include "game/data/ColorCalc.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/items/model/CoinItem.h"
#include "game/items/model/EquipItem.h"
#include "game/items/model/ItemStock.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/model/SkillItem.h"
#include "game/items/model/StatusItem.h"
#include "game/items/model/StoneItem.h"
#include "game/items/model/UseItem.h"

namespace {

using Paths = std::vector<std::string>;

// Compares the float channels exactly. This works because the expected values are whole numbers or
// end in .5, which binary floats hold without rounding; a value such as 0.1 reached through
// arithmetic would need the tolerant comparison of ExpectTint.
void ExpectRgb(const ColorRGB& actual, const ColorRGB& expected, const std::string& what) {
    EXPECT_EQ(actual.R, expected.R) << what;
    EXPECT_EQ(actual.G, expected.G) << what;
    EXPECT_EQ(actual.B, expected.B) << what;
}

// Tints come out of conversions and may carry rounding, so this uses gtest's float comparison,
// which accepts a difference of up to 4 ULPs.
void ExpectTint(const platform::Color& actual, const platform::Color& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

// The expected tint comes from ColorCalc itself, so the checks that use it prove which colour is
// fed into the conversion, not the conversion formula. A change to CalcGameColor moves the
// expectation along with it.
platform::Color GameTint(const ColorRGB& c) {
    return ColorCalc::CalcGameColor(c).ConvertColor();
}

const std::string kMaster = "Sprite/Item/master/";
const std::string kChip = "Sprite/Item/";
const std::string kSkill = "Sprite/Item/skill/";

class Items : public itemtest::ItemWorld {
protected:
    // Fixes Bring to false, MultiId to -1 and LockFlg to false, so a test varies just the record,
    // level, colour and force. Without force the colour serves as a source of channel shares and
    // is not the final colour. The result can be null, so check it before use.
    std::shared_ptr<ItemData> Create(int id, int strong, ColorRGB color, bool force = false) {
        return ItemManager::CreateItem(Record(id), strong, color, force, false, -1, false);
    }
};

TEST_F(Items, PictureRecipeByRecordKind) {
    // Every record kind through the class that shows it.
    struct Case {
        const char* what;
        int id;
        Paths paths;
        bool isViewColor;
        // Position in paths of the picture that carries the colour: 0 in the pairs of colour and
        // shape, 1 for skill pieces, whose position 0 is the icon.
        int colorLayer;
        float offsetZ, scale, shadowScale;
        bool skill;
    };
    // Normal records stand beside their fallbacks. A small status item without a picture gets the
    // chip (id 64), but one with an unknown picture gets no paths at all (id 65), not the chip. Id
    // 73 has no chip and ends on the skill recipe, with skill true although it is a use item. Seed
    // and flower are the status rows that change offset, shadow or scale.
    const Case cases[] = {
        {"weapon with picture",
         1,
         {kMaster + "weapon_color_01", kMaster + "weapon_sword_01"},
         true,
         0,
         0,
         1,
         1,
         false},
        {"weapon without picture", 2, {kChip + "WeaponItemChip"}, true, 0, 0, 1, 1, false},
        {"armour with picture",
         11,
         {kMaster + "armor_color_01", kMaster + "armor_mail_01"},
         true,
         0,
         0,
         1,
         1,
         false},
        {"armour without picture", 12, {kChip + "ArmorItemChip"}, true, 0, 0, 1, 1, false},
        {"skill piece ignores its picture path",
         41,
         {kSkill + "skill_icon_01", kSkill + "skill_frame_01_02", kSkill + "skill_frame_01_01"},
         true,
         1,
         0.1f,
         1,
         1,
         true},
        {"buff skill piece, defence buff icon",
         42,
         {kSkill + "skill_icon_03", kSkill + "skill_frame_04_02", kSkill + "skill_frame_04_01"},
         true,
         1,
         0.1f,
         1,
         1,
         true},
        {"move skill piece",
         44,
         {kSkill + "skill_icon_08", kSkill + "skill_frame_02_02", kSkill + "skill_frame_02_01"},
         true,
         1,
         0.1f,
         1,
         1,
         true},
        {"skill piece without effect",
         45,
         {kSkill + "skill_icon_01", kSkill + "skill_frame_01_02", kSkill + "skill_frame_01_01"},
         true,
         1,
         0.1f,
         1,
         1,
         true},
        {"big status", 51, {kChip + "ColorBigItemChip"}, true, 0, 0, 1, 1, false},
        {"seed",
         61,
         {kMaster + "item_seed_color_01", kMaster + "item_seed_01"},
         true,
         0,
         0.1f,
         1,
         0.8f,
         false},
        {"flower",
         62,
         {kMaster + "item_flower_color_01", kMaster + "item_flower_01"},
         true,
         0,
         0,
         0.8f,
         1,
         false},
        {"fruit", 63, {kMaster + "item_fruit_color_01", kMaster + "item_fruit_01"}, true, 0, 0, 1, 1, false},
        {"small status without picture", 64, {kChip + "ColorSmallItemChip"}, true, 0, 0, 1, 1, false},
        {"small status with an unknown picture", 65, {}, true, 0, 0, 1, 1, false},
        {"attack use item", 71, {kChip + "AttackItemChip"}, true, 0, 0, 1, 1, false},
        {"recover use item", 72, {kChip + "RecoverItemChip"}, false, 0, 0, 1, 1, false},
        {"revive use item: no chip, so the skill recipe",
         73,
         {kSkill + "skill_icon_01", kSkill + "skill_frame_01_02", kSkill + "skill_frame_01_01"},
         false,
         1,
         0.1f,
         1,
         1,
         true},
        {"use item with picture", 74, {kMaster + "item_potion_01"}, false, 0, 0, 1, 1, false},
        {"move use item: one chip, the most specific row's",
         75,
         {kChip + "UseItemChip"},
         false,
         0,
         0,
         1,
         1,
         false},
    };
    for (const Case& c : cases) {
        // Nothing expected in the table depends on the level or the colour, so level 0 and an
        // arbitrary colour will do. The assertion after it must stop the test on null, because the
        // item is dereferenced next.
        auto item = Create(c.id, 0, {10, 20, 30});
        ASSERT_NE(item, nullptr) << c.what;
        const ItemPaths& p = item->ItemPath();
        // Vector equality checks the order as well as the content, and the order matters because
        // ColorLayer is a position in this list.
        EXPECT_EQ(p.Paths, c.paths) << c.what;
        EXPECT_EQ(item->IsViewColor(), c.isViewColor) << c.what;
        EXPECT_EQ(p.ColorLayer, c.colorLayer) << c.what;
        EXPECT_EQ(p.OffsetZ, c.offsetZ) << c.what;
        EXPECT_EQ(p.Scale, c.scale) << c.what;
        EXPECT_EQ(p.ShadowScale, c.shadowScale) << c.what;
        EXPECT_EQ(p.Skill, c.skill) << c.what;
        EXPECT_FALSE(p.PhotoData) << c.what;
    }
}

TEST_F(Items, CoinAndStoneRecipesAndTints) {
    struct Case {
        const char* what;
        int id;
        Paths paths;
        platform::Color tint;
    };
    const Case cases[] = {
        {"coin", 21, {kChip + "CoinItemChip"}, {1, 1, 0, 1}},
        {"red stone",
         31,
         {kMaster + "item_dreamcrystal_color_01", kMaster + "item_dreamcrystal_01"},
         {1, 0, 0, 1}},
        {"rainbow stone", 32, {kMaster + "item_dreamcrystal_02"}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Scripted draws make a wrong tint visible: an item that kept the random base tint would
        // show 0.25, 0.5, 0.75 and fail against the fixed tints in the table.
        SetRandom({0.25f, 0.5f, 0.75f});
        std::shared_ptr<ItemData> item;
        // CreateItem returns null for these ids, so the class is chosen by hand: 21 is the coin
        // record, the other two rows are stones.
        if (c.id == 21) {
            item = std::make_shared<CoinItem>();
        } else {
            item = std::make_shared<StoneItem>();
        }
        item->Initialize(Record(c.id), 0, {1, 2, 3}, false, -1, false);
        EXPECT_EQ(item->ItemPath().Paths, c.paths) << c.what;
        EXPECT_FALSE(item->IsViewColor()) << c.what;
        ExpectTint(item->Color(), c.tint, c.what);
        // The colour passed in was (1, 2, 3), so black here shows that coins and stones do not
        // take it over as their view colour.
        ExpectRgb(item->ViewColor(), {0, 0, 0}, c.what);
    }
    // An item kind that keeps the base tint shows the three draws.
    SetRandom({0.25f, 0.5f, 0.75f});
    // An EquipItem given the status record 51 finds no equipment kind in it, so Type is None and
    // the tint stays as the base drew it. The three draws fill red, green and blue in that order,
    // with alpha at 1.
    EquipItem notEquipment;
    notEquipment.Initialize(Record(51), 0, {}, false, -1, false);
    ExpectTint(notEquipment.Color(), {0.25f, 0.5f, 0.75f, 1}, "base tint");
    EXPECT_EQ(notEquipment.Type(), EquipJsonData::EquipType::None);
}

TEST_F(Items, ColoursAndLevelsOfItemsFromMasterRecords) {
    // Floor colour (100, 50, 50); Sword 30..130, Mail 20..120, Blast 10..110,
    // Shield 20..120, Heal 0..50.
    const ColorRGB floor(100, 50, 50);

    // One level adds a tenth of the range: 30 + 100 / 10 = 40 at level 1. The floor's channels sum
    // to 200, so its shares are 0.5, 0.25 and 0.25, which splits 40 into 20, 10 and 10.
    auto sword = std::dynamic_pointer_cast<EquipItem>(Create(1, 1, floor));
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Type(), EquipJsonData::EquipType::Weapon);
    EXPECT_EQ(sword->Strong(), 1);
    ExpectRgb(sword->ViewColor(), {20, 10, 10}, "weapon: 40 by the floor's shares");
    ExpectRgb(sword->Param()->Status, {20, 10, 10}, "weapon status");
    EXPECT_EQ(sword->Param()->JsonData, Record(1));
    ExpectTint(sword->Color(), GameTint({20, 10, 10}), "weapon tint");
    // An item holds both its source colour and the derived one. Code that mixed them up would show
    // (100, 50, 50) in place of (20, 10, 10).
    ExpectRgb(sword->ColorRGB(), floor, "the given colour is kept");
    EXPECT_EQ(sword->SystemName(), "Sword");
    EXPECT_EQ(sword->ViewName(), "剣");
    EXPECT_EQ(sword->Detail(), "よく切れる");

    // Record 3 brings its own colour, so level 7 and the floor have no effect. A calculated colour
    // would have channels in the ratio 2:1:1, not blue alone.
    auto fixed = std::dynamic_pointer_cast<EquipItem>(Create(3, 7, floor));
    ExpectRgb(fixed->ViewColor(), {0, 0, 1}, "fixed weapon colour");

    auto mail = std::dynamic_pointer_cast<EquipItem>(Create(11, 0, floor));
    EXPECT_EQ(mail->Type(), EquipJsonData::EquipType::Armor);
    ExpectRgb(mail->ViewColor(), {10, 5, 5}, "armour: 20 by the floor's shares");

    // Level 2 of 10..110 gives 10 + 2 * 10 = 30, and a purely blue source puts all of it into
    // blue. The cost moves each share one channel on, with blue wrapping round to red, hence (30,
    // 0, 0).
    auto fire = std::dynamic_pointer_cast<SkillItem>(Create(41, 2, {0, 0, 90}));
    ASSERT_NE(fire, nullptr);
    ASSERT_TRUE(fire->BattleColor());
    ExpectRgb(*fire->BattleColor(), {0, 0, 30}, "attack skill: 30 at level 2");
    ExpectRgb(fire->ViewColor(), {0, 0, 30}, "shown colour");
    ExpectTint(fire->Color(), GameTint({0, 0, 30}), "skill tint");
    EXPECT_EQ(fire->BattleFactor(), 1.5f);
    EXPECT_EQ(fire->SkillJsonData()->Name, "Blast");
    ExpectRgb(fire->SkillCost(), {30, 0, 0}, "cost from the blue share");

    auto guard = std::dynamic_pointer_cast<SkillItem>(Create(42, 0, {90, 0, 0}));
    ExpectRgb(*guard->BattleColor(), {20, 0, 0}, "buff colour");

    // A move without attack has a BattleColor that is present but black, while record 45 below has
    // none and is shown white. Callers must therefore test for presence before dereferencing, and
    // must not treat black as missing.
    auto dash = std::dynamic_pointer_cast<SkillItem>(Create(44, 3, floor));
    ExpectRgb(*dash->BattleColor(), {0, 0, 0}, "move without attack: black");
    ExpectRgb(dash->ViewColor(), {0, 0, 0}, "move shown black");

    auto blank = std::dynamic_pointer_cast<SkillItem>(Create(45, 0, floor));
    EXPECT_FALSE(blank->BattleColor());
    ExpectRgb(blank->ViewColor(), {255, 255, 255}, "no effect: white");

    // The total at level 0 is 10, which the floor's shares split into 5, 2.5 and 2.5.
    auto bomb = std::dynamic_pointer_cast<UseItem>(Create(71, 0, floor));
    ASSERT_NE(bomb, nullptr);
    ExpectRgb(*bomb->BattleColor(), {5, 2.5f, 2.5f}, "use item: rule from AttackPower");
    EXPECT_TRUE(bomb->IsViewColor());

    // The black here is a calculated zero, the low end of the recovery range, so BattleColor is
    // still present.
    auto herb = std::dynamic_pointer_cast<UseItem>(Create(72, 0, floor));
    ExpectRgb(*herb->BattleColor(), {0, 0, 0}, "recover at level 0 of 0..50");

    // Status items get their tint by combining a colour from the record with the floor colour: the
    // snap colour for Big, the inc colour for Small. The level range plays no part in these
    // expectations.
    auto big = std::dynamic_pointer_cast<StatusItem>(Create(51, 0, floor));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Type(), StatusJsonData::StatusType::Big);
    ExpectRgb(big->SnapColor(), {100, 0, 0}, "snap colour");
    ExpectTint(big->Color(), ColorCalc::StatusColor({100, 0, 0}, floor).ConvertColor(), "big tint");
    ExpectRgb(big->ViewColor(), {0, 0, 0}, "status items keep black");

    auto seed = std::dynamic_pointer_cast<StatusItem>(Create(61, 0, floor));
    EXPECT_EQ(seed->Type(), StatusJsonData::StatusType::Small);
    ExpectRgb(seed->IncColor(), {0, 50, 0}, "inc colour");
    ExpectTint(seed->Color(), ColorCalc::StatusColor({0, 50, 0}, floor).ConvertColor(), "small tint");
}

TEST_F(Items, CreateItemMakesNoCoinOrStoneAndSetsBring) {
    EXPECT_EQ(Create(21, 0, {}), nullptr);
    EXPECT_EQ(Create(31, 0, {}), nullptr);
    // A null record is accepted and gives a null item, the same answer as for coins and stones, so
    // one null check covers these cases.
    EXPECT_EQ(ItemManager::CreateItem(nullptr, 0, {}, false, false, -1, false), nullptr);
    // After the colour the arguments are force, Bring, MultiId and LockFlg. UniqueId is not among
    // them and stays 0.
    auto carried = ItemManager::CreateItem(Record(2), 4, {1, 2, 3}, true, true, 9, true);
    EXPECT_TRUE(carried->Bring());
    EXPECT_EQ(carried->MultiId(), 9);
    EXPECT_TRUE(carried->LockFlg());
    EXPECT_EQ(carried->UniqueId(), 0);
}

TEST_F(Items, OwnedItemsKeepTheirStoredColour) {
    struct Case {
        const char* what;
        int id;
        ItemData::ItemType type;
    };
    const Case cases[] = {
        {"weapon", 1, ItemData::ItemType::Equip},
        {"armour", 11, ItemData::ItemType::Equip},
        {"skill piece", 41, ItemData::ItemType::Skill},
        {"use item", 71, ItemData::ItemType::Use},
    };
    for (const Case& c : cases) {
        // After the id come MultiId 3, level 5 and the stored colour. The colour must come back
        // untouched: a calculated sword at level 5 would total 30 + 50 = 80, whereas 7 + 8 + 9 is
        // 24.
        auto result = ItemUtil::ConvertItemData(c.id, 3, 5, 7, 8, 9);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->Type, c.type) << c.what;
        ASSERT_NE(result->ItemData, nullptr) << c.what;
        EXPECT_EQ(result->ItemData->GetItemType(), c.type) << c.what;
        EXPECT_EQ(result->ItemData->Strong(), 5) << c.what;
        EXPECT_EQ(result->ItemData->MultiId(), 3) << c.what;
        EXPECT_FALSE(result->ItemData->LockFlg()) << c.what;
        ExpectRgb(result->ItemData->ViewColor(), {7, 8, 9}, c.what);
    }
    // A forced move skill keeps the given colour with the plain icon.
    auto dash = ItemUtil::ConvertItemData(44, 0, 1, 40, 0, 0);
    // Made without force, the same record is black whatever colour it is given, as the colour test
    // shows with level 3. Force skips that rule.
    ExpectRgb(dash->ItemData->ViewColor(), {40, 0, 0}, "forced move");
    EXPECT_EQ(dash->ItemData->ItemPath().Paths.front(), kSkill + "skill_icon_08");

    // The overload that takes a response carries LockFlg through; the one that takes plain numbers
    // leaves it false, as checked above.
    ItemDataResponse locked;
    locked.ItemId = 2;
    locked.LockFlg = true;
    EXPECT_TRUE(ItemUtil::ConvertItemData(locked)->ItemData->LockFlg());

    // Coins (21), stones (31) and status items (51, 61) do not convert. The result itself is
    // empty, so test it before reading ItemData.
    for (int none : {21, 31, 51, 61, 999})
        EXPECT_FALSE(ItemUtil::ConvertItemData(none, 0, 0, 1, 1, 1)) << none;
}

TEST_F(Items, StockEntriesBecomeCarriedItems) {
    // At the start of a run each stock entry is made with its level, its
    // stored colour as forced colour, Bring, MultiId and LockFlg.
    ItemStock stock;
    // The level is stored as Level here and read back as Strong from the stock entry, so 6 has to
    // survive that change of field.
    auto owned = std::make_shared<ItemDataResponse>();
    owned->ItemId = 11;
    owned->MultiId = 2;
    owned->SubCategoryId = 1;
    owned->Level = 6;
    owned->R = 40;
    owned->G = 80;
    owned->B = 0;
    owned->LockFlg = true;
    stock.AddBring(owned);
    const auto entry = stock.Get(0);
    // Force has to be true. Otherwise mail at level 6 would be calculated as 20 + 60 = 80 split by
    // the shares of (40, 80, 0), about (26.7, 53.3, 0), and the stored colour would be lost.
    auto item = ItemManager::CreateItem(
        Record(entry->ItemId), entry->Strong,
        ColorRGB(static_cast<float>(entry->R), static_cast<float>(entry->G), static_cast<float>(entry->B)),
        true, entry->Bring, entry->MultiId, entry->LockFlg);
    auto armour = std::dynamic_pointer_cast<EquipItem>(item);
    ASSERT_NE(armour, nullptr);
    EXPECT_TRUE(armour->Bring());
    EXPECT_TRUE(armour->LockFlg());
    EXPECT_EQ(armour->Strong(), 6);
    EXPECT_EQ(armour->MultiId(), 2);
    ExpectRgb(armour->ViewColor(), {40, 80, 0}, "stored colour");
    ExpectRgb(armour->Param()->Status, {40, 80, 0}, "stored status");
    EXPECT_EQ(armour->ItemPath().Paths, (Paths{kMaster + "armor_color_01", kMaster + "armor_mail_01"}));
}

TEST_F(Items, GalleryPictureReplacesTheSkillIcon) {
    Save().ItemPhotoSettingDatabase.AddItemPhotoSetting(41, "Fire", "fire.png");
    auto fire = Create(41, 0, {});
    EXPECT_EQ(fire->ItemPath().PhotoData, "fire.png");
    // The photo takes the place of the icon, so the icon path drops out and the colour frame moves
    // to the front of the list, while Skill stays true.
    EXPECT_EQ(fire->ItemPath().Paths, (Paths{kSkill + "skill_frame_01_02", kSkill + "skill_frame_01_01"}));
    EXPECT_TRUE(fire->ItemPath().Skill);
    // The picture belongs to the pair (id, system name).
    Save().ItemPhotoSettingDatabase.AddItemPhotoSetting(42, "Other", "x.png");
    EXPECT_FALSE(Create(42, 0, {})->ItemPath().PhotoData);
}

TEST_F(Items, ViewNameFollowsTheTextLanguage) {
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::En);
    auto sword = Create(1, 0, {});
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
    // The language is already back to Japanese when the name is read, so getting the English name
    // shows that it was fixed when the item was created.
    EXPECT_EQ(sword->ViewName(), "Sword");
    EXPECT_EQ(sword->Detail(), "よく切れる");  // no English text: the Japanese one, never blank
    sword->OverrideDetail("stunned");
    EXPECT_EQ(sword->Detail(), "stunned");
}

TEST(BattleItem, SkillCost) {
    SkillJsonData skill;
    skill.SkillCostValue = 30;
    struct Case {
        const char* what;
        ColorRGB fixed, color, cost;
    };
    // Half, a quarter and a quarter of 30 are 15, 7.5 and 7.5. Red's share goes to green, green's
    // to blue and blue's to red, giving (7.5, 15, 7.5). A black item has a channel sum of 0 and
    // must give zeros, not the result of a division by zero.
    const Case cases[] = {
        {"shares turned one channel on", {0, 0, 0}, {100, 50, 50}, {7.5f, 15, 7.5f}},
        {"a fixed cost below 1 counts as none", {0.5f, 0, 0}, {100, 50, 50}, {7.5f, 15, 7.5f}},
        {"a fixed cost of 1 or more is the cost", {0, 0, 1.5f}, {100, 50, 50}, {0, 0, 1.5f}},
        {"black item costs nothing", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The one skill object is reused, so SkillCostValue stays 30 in each row. In the third row
        // the fixed cost replaces it completely and the item's colour no longer counts.
        skill.SkillCost = c.fixed;
        ExpectRgb(BattleItem::CalcSkillCost(skill, c.color), c.cost, c.what);
    }
}

TEST(ItemData, RandomItemIsAlwaysARealKind) {
    struct Edges final : platform::RandomGenerator {
        int calls = 0;
        // The upper bound of an integer range is exclusive, so b - 1 is the highest legal draw.
        // The counter makes the first draw the lowest and the second the highest; with one draw
        // per RandomItem call, the two checks below cover both ends of the kinds.
        int Range(int a, int b) override { return (calls++ % 2) ? b - 1 : a; }
        float Range(float a, float) override { return a; }
    };
    testsupport::ScopedRandom random(std::make_shared<Edges>());
    EXPECT_EQ(ItemData::RandomItem(), ItemData::ItemType::Equip);
    EXPECT_EQ(ItemData::RandomItem(), ItemData::ItemType::Stone);
}

}  // namespace
