#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../screens/ScreensFixture.h"
#include "game/core/DialogUIBridge.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/screens/CustomMenuUIBridge.h"
#include "game/items/screens/SeqCustomize.h"
#include "game/screens/DungeonUIBridge.h"
#include "game/screens/SeqStageSelect.h"
#include "platform/ui/Text.h"

namespace {

// A scene holding nothing but the Boot object, enough for a scene change to arrive in it.
constexpr const char* kStandIn = R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]}]})";

class CustomizeTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The hub itself is real here; the scenes it leads to stand in.
        AddScene(std::string(SceneDef::Customize),
                 R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]},)"
                 R"({"name":"SeqCustomize","components":[{"type":"SeqCustomize"}]}]})");
        for (std::string_view scene : {SceneDef::StrongEquip, SceneDef::StrongSkill, SceneDef::SaleItem,
                                       SceneDef::ItemList, SceneDef::Home})
            AddScene(std::string(scene), kStandIn);
    }
    // A missing label gives a marker text, so the comparison fails with a readable message instead
    // of reading through null.
    static std::string TextOf(const platform::GameObject* ui, const std::string& path) {
        auto* text = platform::UILayout::Find<platform::Text>(ui, path);
        return text != nullptr ? text->text() : "<none>";
    }
};

TEST_F(CustomizeTest, EachButtonLeadsToItsSceneAndOnlyTheFirstPressCounts) {
    struct Case {
        const char* button;
        std::string_view scene;
    };
    for (const Case& c : {Case{"CoreStrengButton", SceneDef::StrongEquip}, Case{"PieceStrengButton", SceneDef::StrongSkill},
                          Case{"SaleButton", SceneDef::SaleItem}, Case{"ItemListButton", SceneDef::ItemList}}) {
        SCOPED_TRACE(c.button);
        auto* hub = Launch<SeqCustomize>(SceneDef::Customize);
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(RunUntil([&] { return hub->Menu() != nullptr; }));
        platform::GameObject* ui = hub->Menu()->UI();
        // While the hub fades in a press only clicks.
        Press(ui, std::string("SafeArea/CustomMenuUI/") + c.button);
        EXPECT_TRUE(Requested().empty());
        // Both conditions matter: the hub must have reached its main state and the sequencer must
        // have finished its change, or the press would be ignored again.
        ASSERT_TRUE(RunUntil([&] { return hub->CurrentState() == SeqCustomize::State::MainUpdate && Idle(); }));
        EXPECT_EQ(TextOf(ui, "SafeArea/CustomMenuUI/TitleText"), MessageTextSystem::UI_Custom());
        EXPECT_EQ(TextOf(ui, "SafeArea/CustomMenuUI/Comment/Text"), MessageTextSystem::UI_Custom_Text());
        EXPECT_EQ(TextOf(ui, "SafeArea/CustomMenuUI/SaleButton/Text"), MessageTextSystem::UI_Custom_SaleItem());
        Press(ui, std::string("SafeArea/CustomMenuUI/") + c.button);
        // A second press, and another button, before the scene has gone.
        Press(ui, std::string("SafeArea/CustomMenuUI/") + c.button);
        Press(ui, "SafeArea/CustomMenuUI/ItemListButton");
        // Comparing the whole list proves both the target and that the two later presses added no
        // request.
        EXPECT_EQ(Requested(), std::vector<std::string>{std::string(c.scene)});
        ASSERT_TRUE(RunUntil([&] { return InScene(c.scene); }));
        // The hub has used up its one press, so the next case gets a fresh world. Ending on SetUp
        // keeps the pairing right for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(CustomizeTest, TheStageSelectionsFullStockNoticeLeadsToTheHub) {
    AddScene(std::string(SceneDef::StageSelect),
             R"({"objects":[{"name":"Boot","components":[{"type":"Norvik.Boot"}]},)"
             R"({"name":"SeqStageSelect","components":[{"type":"SeqStageSelect"}]}]})");
    auto* hubFirst = Launch<SeqCustomize>(SceneDef::Customize);
    ASSERT_NE(hubFirst, nullptr);
    // Fills the stock to its limit with records told apart by the running number. They are written
    // straight into the save, so the local server has to load it again before it knows them.
    auto& items = LocalSaveSystem::Instance()->Data().ItemDatabase.ItemDatas;
    for (int i = 0; i < NetworkSystem::Instance()->MaxItem(); ++i) items.push_back({0, 1, i, 0, 0, 0, 10, 10, 10});
    NetworkSystem::Instance()->LocalSv().Load();
    ASSERT_TRUE(RunUntil([] { return Idle(); }));
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::StageSelect, true, SequenceManager::Priority::Force));
    DialogUIBridge* dialog = nullptr;
    // The dialog is looked for once the scene has arrived, and the pointer found is kept for the
    // press below.
    ASSERT_TRUE(RunUntil([&] { return InScene(SceneDef::StageSelect) &&
                                      (dialog = platform::FindObjectOfType<DialogUIBridge>()) != nullptr; }, 600));
    dialog->OkBtn()->onClick.Invoke();
    ASSERT_TRUE(RunUntil([] { return InScene(SceneDef::Customize) && Idle(); }, 600));
    EXPECT_EQ(HomeUIBridge::CurrentMode(), HomeUIBridge::Mode::Custom);
    auto* hub = platform::FindObjectOfType<SeqCustomize>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hub->CurrentState() == SeqCustomize::State::MainUpdate; }));
    // The compact bar stands over the hub.
    auto* bar = platform::FindObjectOfType<HomeUIBridge>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Shown(bar->UI(), "SafeArea/THomeBtnUI/MenuButton"));
}

}  // namespace
