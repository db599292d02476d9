// The words the layouts hold in one language: the battle HUD's labels and the
// lock mark on an item slot show the player's language from the shipped text
// table, in the language's font, inside the boxes laid out for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/DialogTestSupport.h"
#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/items/screens/ItemSortPUIBridge.h"
#include "platform/asset/Resources.h"
#include "platform/asset/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace {

using Language = LanguageJsonData::Language;

// Builds the battle HUD and one item row anew in each of four languages and reads their labels
// back. Shown() does the reading and also checks the font component and the width, so each label
// compared through it gets all three checks. Three words per language are spelled out here, which
// pins the text table itself; the others are compared with what MessageTextSystem returns for the
// current language, which ties each path to its entry. The language is shared state: it is set
// before anything is built and put back to Japanese in TearDown().
class BattleHudWordsTest : public DialogFixture {
protected:
    void TearDown() override {
        MessageTextSystem::SetLanguage(Language::Jp);
        DialogFixture::TearDown();
    }
    // The word shown, after checking it has the language's font and fits its box.
    static std::string Shown(const platform::GameObject* root, const std::string& path) {
        auto* text = platform::UILayout::Find<platform::Text>(root, path);
        // A missing label comes back as a word that matches no expected one, so the caller's
        // comparison fails with the path and the test goes on to the other labels.
        if (text == nullptr) return "(none)";
        EXPECT_NE(text->GetComponent<MultiText>(), nullptr) << path << " keeps the layout's font";
        const auto* box = dynamic_cast<const platform::RectTransform*>(text->transform());
        // The half unit of slack absorbs rounding in the measured width.
        EXPECT_LE(text->PreferredWidth(), box->Width() + 0.5f) << path << " \"" << text->text() << "\" overflows";
        return text->text();
    }
};

TEST_F(BattleHudWordsTest, TheHudLabelsAndTheLockMarkShowThePlayersLanguage) {
    struct Case {
        Language language;
        const char* floor;
        const char* attack;
        const char* lock;
    };
    const Case cases[] = {
        {Language::Jp, "階層", "攻撃", "鍵"},
        {Language::En, "FLOOR", "ATTACK", "Lock"},
        {Language::Kr, "층", "공격", "잠금"},
        {Language::Ch, "层数", "攻击", "锁"},
    };
    auto rowLayout = platform::Resources::Load<platform::Template>("Prefab/UI/ItemSortPUILayout");
    ASSERT_TRUE(rowLayout);
    for (const Case& c : cases) {
        // Shown() is called for many labels, so a failure inside it needs the language number to
        // say which pass it came from.
        SCOPED_TRACE(static_cast<int>(c.language));
        MessageTextSystem::SetLanguage(c.language);
        BattleMainUIBridge* hud = nullptr;
        BattleMainUIBridge::Instantiate([&](BattleMainUIBridge* h) { hud = h; });
        // Instantiate() delivers the HUD through its callback, possibly some frames later. Up to
        // five frames are allowed, and the assertion ends the test before a null HUD is used.
        for (int i = 0; i < 5 && hud == nullptr; ++i) Step();
        ASSERT_NE(hud, nullptr);
        const platform::GameObject* ui = hud->UI();
        EXPECT_EQ(Shown(ui, "TopUI/Floor/Title"), c.floor);
        EXPECT_EQ(Shown(ui, "BottomUI/ButtonAll/AttackButton/Text"), c.attack);
        // Built inside the loop because these calls return the word of the language set above; a
        // list made once outside would keep the first language for all passes.
        const std::vector<std::pair<std::string, std::string>> rest = {
            {"TopUI/TwitterButton/Text", MessageTextSystem::UI_Battle_Share()},
            {"TopUI/MenuButton/Text", MessageTextSystem::UI_Battle_Menu()},
            {"BottomUI/SkipButton/Text", MessageTextSystem::UI_Battle_Skip()},
            {"BottomUI/SliderHpRGB/HP/Label", MessageTextSystem::UI_Battle_Life()},
            {"BottomUI/EquipWeapon/Label", MessageTextSystem::UI_Battle_Weapon()},
            {"BottomUI/EquipArmor/Label", MessageTextSystem::UI_Battle_Armor()},
            {"BottomUI/ButtonAll/LogButton/Text", MessageTextSystem::UI_Battle_Log()},
            {"BottomUI/ButtonAll/ItemButton/Text", MessageTextSystem::UI_Battle_Bag()},
            {"BottomUI/ButtonAll/Skill1Button/Text", MessageTextSystem::UI_Battle_Skill1()},
            {"BottomUI/ButtonAll/Skill2Button/Text", MessageTextSystem::UI_Battle_Skill2()},
        };
        for (const auto& [path, word] : rest) EXPECT_EQ(Shown(ui, path), word) << path;

        platform::GameObject* row = platform::UILayout::Build(rowLayout, nullptr);
        ASSERT_NE(row, nullptr);
        // The slash at the end matters, as the element names are appended directly to this prefix.
        const std::string slot = "SafeArea/ItemSortPUI/Item/ItemFrame1/";
        // The component is built over the row before the lock text is read, so the mark is checked
        // in the state the component leaves it in.
        ItemSortPUIFrameComponent frame(row, slot);
        EXPECT_EQ(Shown(row, slot + "Lock/Text"), c.lock);

        // Row and HUD are destroyed and a frame is run before the next language, so no pass reads
        // labels left from the one before.
        platform::Object::Destroy(row);
        platform::Object::Destroy(hud->gameObject());
        Step();
    }
}

}  // namespace
