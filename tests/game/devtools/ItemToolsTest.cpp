// The enhancement calculator and the item page test, opened by name and
// driven through their controls.
#include <gtest/gtest.h>

#include "game/data/EquipJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/SkillJsonData.h"
#include "game/data/UseJsonData.h"
#include "game/devtools/items/ItemBagTest.h"
#include "game/devtools/items/ItemBringTestMain.h"
#include "game/items/model/ItemBagControl.h"
#include "game/devtools/items/StrongTestMain.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/StrongSystem.h"
#include "game/items/screens/ItemBringBridge.h"
#include "platform/device/Screen.h"
#include "support/ScriptedRandom.h"
#include "tests/game/devtools/DevSceneFixture.h"

namespace devtools_test {
namespace {

using platform::GuiControl;
using platform::GuiKind;

// The calculator draws the target side and the material side with the same item names and the same
// Create button, so a label alone cannot pick a control. These helpers add the kind and the rank
// among the matches, click by position, and read the labels back as one ordered list that a test
// can compare whole.
class ItemTools : public DevSceneFixture {
protected:
    // The n-th control of that label and kind in the last pass.
    static const GuiControl* Nth(std::string_view label, GuiKind kind, int n) {
        // The count n drops just for controls that match both kind and label, since && stops
        // before n-- otherwise. With n = 1 the first match takes it to 0 and the second match is
        // returned.
        for (const auto& c : platform::Gui::Drawn())
            if (c.kind == kind && c.label == label && n-- == 0) return &c;
        // Fewer than n + 1 matches give null, so check the result before using it.
        return nullptr;
    }
    // A mouse click in the middle of a control: down, then up over it.
    void Click(const GuiControl& c) {
        // Control rects measure y from the top of the screen and the mouse from the bottom, hence
        // the flip. On a screen 600 high, a control at y 100 with height 40 has its middle at 120,
        // so the mouse goes to 480. The point is worked out before the first frame, and c is not
        // read again once frames run.
        const platform::Vector2 at{c.rect.x + c.rect.width / 2,
                                   static_cast<float>(platform::Screen::Height()) - (c.rect.y + c.rect.height / 2)};
        driver.Frame(true, at);
        driver.Frame(false, at);
        // One more frame without the button gives the scene a pass in which to draw the result of
        // the click.
        driver.Frame();
    }
    // Returns the labels from the first one with the prefix through to the last one drawn, so a
    // comparison also fails on extra labels at the end.
    static std::vector<std::string> LabelsFrom(std::string_view prefix) {
        std::vector<std::string> lines;
        bool on = false;
        for (const auto& c : platform::Gui::Drawn()) {
            if (c.kind != GuiKind::Label) continue;
            // Once set, the flag stays set; later labels need not carry the prefix.
            on = on || c.label.starts_with(prefix);
            if (on) lines.push_back(c.label);
        }
        return lines;
    }
};

TEST_F(ItemTools, TheCalculatorShowsTheItemModelsCostAndColourAndCombineUsesTheMaterialUp) {
    testsupport::ScopedRandom random{111u};
    ASSERT_TRUE(OpenDirectly("StrongTest"));
    // The item names come from the master data, so nothing below may ask for them before it is
    // initialized.
    ASSERT_TRUE(driver.RunUntil([] { return MasterData::Exists() && MasterData::Instance()->IsInitialized(); }, 600));
    auto* tool = platform::FindObjectOfType<StrongTestMain>();
    ASSERT_NE(tool, nullptr);
    const std::vector<std::string> names = StrongTestMain::GetItemList();
    EXPECT_EQ(names, MasterData::Instance()->ItemDatabase().GetAllList());
    ASSERT_TRUE(UntilDrawn("強化元", GuiKind::Label));
    ASSERT_NE(Control("素材", GuiKind::Label), nullptr);
    EXPECT_EQ(Control("Create")->scale, 1.5f);

    // The first name as the target, the second as the material, each chosen in its own list.
    ASSERT_GE(names.size(), 2u);
    const std::string target = names[0];
    const std::string material = names[1];
    // Both grids hold all the names, so rank 0 is the entry in the target's list and rank 1 the
    // same name in the material's list.
    ASSERT_NE(Nth(target, GuiKind::SelectionGrid, 0), nullptr);
    Click(*Nth(target, GuiKind::SelectionGrid, 0));
    // Choosing a name makes no item yet; the Create button of the same side does, rank 0 for the
    // target and rank 1 for the material.
    Click(*Nth("Create", GuiKind::Button, 0));
    ASSERT_NE(Nth(material, GuiKind::SelectionGrid, 1), nullptr);
    Click(*Nth(material, GuiKind::SelectionGrid, 1));
    Click(*Nth("Create", GuiKind::Button, 1));
    // These two stop the test before the items are dereferenced below.
    ASSERT_TRUE(tool->SrcItem());
    ASSERT_TRUE(tool->MatItem());
    EXPECT_EQ(tool->SrcItem()->JsonData()->Name, target);
    EXPECT_EQ(tool->MatItem()->JsonData()->Name, material);
    EXPECT_EQ(tool->SrcItem()->Strong(), 1);
    EXPECT_EQ(tool->MatItem()->Strong(), 1);

    // Both are references to what the tool holds. The material is gone after Combine, so mat is
    // read just up to the building of the expected strings.
    const ItemData& src = *tool->SrcItem();
    const ItemData& mat = *tool->MatItem();
    // The cost is asked of the model with the target's level and the material's colour, so the
    // test follows the formula instead of fixing its numbers.
    const ColorRGB cost = StrongSystem().CalcCombineCost(src.Strong(), mat.ViewColor());
    // Thirteen lines in drawing order: five for the target, five for the material, three for the
    // cost. The check after Combine relies on the target's five coming first.
    const std::vector<std::string> expected = {
        "SrcName:" + src.ViewName(),
        "Strong:1",
        "R:" + std::to_string(src.ViewColor().GetR()),
        "G:" + std::to_string(src.ViewColor().GetG()),
        "B:" + std::to_string(src.ViewColor().GetB()),
        "MatName:" + mat.ViewName(),
        "Strong:1",
        "R:" + std::to_string(mat.ViewColor().GetR()),
        "G:" + std::to_string(mat.ViewColor().GetG()),
        "B:" + std::to_string(mat.ViewColor().GetB()),
        "CostR:" + std::to_string(cost.GetR()),
        "CostG:" + std::to_string(cost.GetG()),
        "CostB:" + std::to_string(cost.GetB()),
    };
    EXPECT_EQ(LabelsFrom("SrcName:"), expected);
    // Without this, a model and a screen that both gave 0 for each colour would still agree.
    EXPECT_GT(cost.GetR() + cost.GetG() + cost.GetB(), 0) << "a level-1 enhancement costs stones";

    ASSERT_TRUE(Press("Combine"));
    // The labels have to be drawn again without the material before they are read.
    driver.Frame();
    EXPECT_FALSE(tool->MatItem());
    // The material and cost lines are gone, while the target's five lines, level and colour
    // included, read as before.
    EXPECT_EQ(LabelsFrom("SrcName:"), std::vector<std::string>(expected.begin(), expected.begin() + 5));
    EXPECT_EQ(Control("Combine"), nullptr);

    // A new target replaces the old one, again at level 1.
    const auto old = tool->SrcItem();
    Click(*Nth("Create", GuiKind::Button, 0));
    EXPECT_NE(tool->SrcItem(), old);
    EXPECT_EQ(tool->SrcItem()->Strong(), 1);
}

TEST_F(ItemTools, TheItemPageTestFillsTheResultItemPageWithOneOfEveryItemAndNoStoneCoinOrStatus) {
    testsupport::ScopedRandom random{7109u};
    ASSERT_TRUE(OpenDirectly("ItemBringTest"));
    auto* test = platform::FindObjectOfType<ItemBringTestMain>();
    ASSERT_NE(test, nullptr);
    // The page is looked up and counted after the test scene reports that it has filled it.
    ASSERT_TRUE(driver.RunUntil([&] { return test->IsFilled(); }, 600));
    auto* page = platform::FindObjectOfType<ItemBringBridge>();
    ASSERT_NE(page, nullptr);
    const ItemDatabase& items = MasterData::Instance()->ItemDatabase();
    struct Kind {
        ItemData::ItemType type;
        size_t records;
    };
    // Weapons and armours share the Equip type, so their counts are added: 3 weapons and 2 armours
    // would have to give 5 entries.
    for (const Kind& kind : {Kind{ItemData::ItemType::Equip, items.GetWeapons().size() + items.GetArmors().size()},
                             Kind{ItemData::ItemType::Skill, items.GetSkills().size()},
                             Kind{ItemData::ItemType::Use, items.GetUses().size()}}) {
        const auto& listed = page->Kind(kind.type);
        EXPECT_EQ(listed.size(), kind.records) << static_cast<int>(kind.type);
        for (const auto& item : listed) {
            EXPECT_EQ(item->GetItemType(), kind.type);
            // The level is checked as a range, 0 to 10 with both ends allowed, and not as a fixed
            // value.
            EXPECT_GE(item->Strong(), 0);
            EXPECT_LE(item->Strong(), 10);
            EXPECT_EQ(item->MultiId(), -1);
        }
    }
    // Every listed record once, in the order of the names.
    std::vector<std::string> expected, listed;
    for (const std::string& name : items.GetAllList()) {
        auto record = items.FindName(name);
        // The record's class decides whether a name is expected. A name with no record, or with
        // one of another class, fails all three casts and is left out.
        if (dynamic_cast<const EquipJsonData*>(record.get()) || dynamic_cast<const SkillJsonData*>(record.get()) ||
            dynamic_cast<const UseJsonData*>(record.get()))
            expected.push_back(name);
    }
    for (auto type : {ItemData::ItemType::Equip, ItemData::ItemType::Skill, ItemData::ItemType::Use})
        for (const auto& item : page->Kind(type)) listed.push_back(item->JsonData()->Name);
    // The page groups its items by type and the master list has its own order, so both are sorted
    // before comparing. Vectors keep duplicates, so an item listed twice fails as surely as a
    // missing one.
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
}

TEST_F(ItemTools, TheBagTestPutsSixPiecesOfEquipmentIntoTheScenesBag) {
    ASSERT_TRUE(OpenDirectly("ItemBagTest"));
    auto* test = platform::FindObjectOfType<ItemBagTest>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(driver.RunUntil([&] { return test->IsFilled(); }, 600));
    auto* bag = platform::FindObjectOfType<ItemBagControl>();
    ASSERT_NE(bag, nullptr);
    // The bag is compared with the scene's own constant, so the two change together.
    EXPECT_EQ(bag->GetEquipCount(), ItemBagTest::EquipCount);
    // The scene runs on for a few frames with the filled bag.
    driver.Frames(5);
}

}  // namespace
}  // namespace devtools_test
