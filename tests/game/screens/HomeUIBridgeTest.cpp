/*
 * Drives the bar of the menu scenes inside a running scene sequencer and checks what its buttons
 * do. OpenHome brings a test to an idle home scene and empties the list of requested scenes; Press
 * then acts on a button by its layout path, and the checks read the lit and unlit slots, the bar's
 * state and the scene names asked for. The current mode and the Hide flag are static, so they
 * belong to no single bar and carry over from one to the next. That is why some tests reload home
 * or make a second bar.
 */
#include "game/screens/HomeUIBridge.h"

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "game/screens/SeqHome.h"
#include "game/screens/ShareSystem.h"

namespace {

using Mode = HomeUIBridge::Mode;
// The order fixes the letters that Slots returns: position 0 is home, 1 the dungeon, 5 the shop.
// So "uLuuuu" means that the dungeon slot alone is lit.
constexpr const char* kSlots[] = {"HomeButton", "DungeonButton", "CustomButton",
                                  "GalleryButton", "RankingButton", "ShopButton"};

class HomeUIBridgeTest : public ScreensFixture {
protected:
    // The home scene, faded in and idle; its bar.
    HomeUIBridge* OpenHome() {
        // The first call in a test boots the game, since no sequencer exists yet. A later call
        // reloads home by a forced request and yields a new bar, so a bar pointer from an earlier
        // call must not be used afterwards.
        if (!SequenceManager::Exists()) {
            seq = Launch<SeqHome>(SceneDef::Home);
        } else {
            // The Ref turns false once its object is destroyed, which a raw pointer could not
            // show. Coming from another scene there is no old home, so the wait then rests on the
            // scene check alone.
            platform::Ref<SeqHome> old(platform::FindObjectOfType<SeqHome>());
            EXPECT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Home, true, SequenceManager::Priority::Force));
            // The old home (if this is one) must be gone first.
            RunUntil([&] { return !old && InScene(SceneDef::Home); });
            // The pointer kept from the earlier call belongs to the destroyed home, so it has to
            // be looked up again.
            seq = platform::FindObjectOfType<SeqHome>();
        }
        // Both conditions matter: the home sequence must have reached its main state and the fade
        // must be over, because presses during a fade are ignored.
        EXPECT_TRUE(RunUntil([this] { return seq && seq->CurrentState() == SeqHome::State::MainUpdate && Idle(); }));
        // The reload above is itself a scene request; left in the list, it would break the tests
        // that compare the whole list.
        Requested().clear();
        return seq ? seq->HomeUI() : nullptr;
    }
    // Which look each slot shows: 'L' lit, 'u' unlit, '?' both or neither.
    static std::string Slots(const HomeUIBridge* bar) {
        std::string out;
        for (const char* slot : kSlots) {
            const bool lit = Shown(bar->UI(), std::string("SafeArea/BHomeUI/TrueBtn/") + slot);
            const bool unlit = Shown(bar->UI(), std::string("SafeArea/BHomeUI/FalseBtn/") + slot);
            // Equal flags mean that both looks or neither are showing, so a half-switched slot
            // gives '?' and fails the comparison with any expected string.
            out += lit == unlit ? '?' : (lit ? 'L' : 'u');
        }
        return out;
    }
    SeqHome* seq = nullptr;
};

// Each case presses one button on a fresh home bar, then tries two more buttons to show that the
// first press locks the bar, and at last makes a bar in the new scene to show that the lit slot
// comes from the static mode.
TEST_F(HomeUIBridgeTest, AnAreaButtonMovesTheLightAsksForItsSceneOnceAndTheNextBarKeepsIt) {
    struct Case {
        const char* name;
        const char* press;  // under SafeArea/BHomeUI/
        Mode mode;
        std::string_view scene;
        const char* slotsAfter;
    };
    const Case cases[] = {
        {"lit home again reloads home", "TrueBtn/HomeButton", Mode::Home, SceneDef::Home, "Luuuuu"},
        {"unlit dungeon", "FalseBtn/DungeonButton", Mode::Dungeon, SceneDef::StageSelect, "uLuuuu"},
        {"unlit customise", "FalseBtn/CustomButton", Mode::Custom, SceneDef::Customize, "uuLuuu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeUIBridge* bar = OpenHome();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(Slots(bar), "Luuuuu");
        Press(bar->UI(), std::string("SafeArea/BHomeUI/") + c.press);
        EXPECT_EQ(Slots(bar), c.slotsAfter);
        EXPECT_EQ(HomeUIBridge::CurrentMode(), c.mode);
        // Comparing the whole list proves both the right scene and that it was asked for just
        // once.
        ASSERT_EQ(Requested(), std::vector<std::string>{std::string(c.scene)});
        // Every guarded button is now inert, also once the fade is over.
        Press(bar->UI(), "SafeArea/BHomeUI/FalseBtn/ShopButton");
        Press(bar->UI(), "SafeArea/THomeBtnUI/MenuButton");
        EXPECT_EQ(Requested().size(), 1u);
        RunUntil([&] { return InScene(c.scene) && Idle(); });
        // Home needs no extra bar here: the next OpenHome expects "Luuuuu" anyway, and it does so
        // as well after the dungeon case, which shows that going home resets the mode.
        if (c.scene == SceneDef::Home) continue;
        // The next menu scene's bar lights the same slot.
        HomeUIBridge* next = nullptr;
        // The bar arrives through the callback, which may come some frames later, so the test
        // waits for the pointer to be set.
        HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [&](HomeUIBridge* b) { next = b; });
        RunUntil([&] { return next != nullptr; });
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(Slots(next), c.slotsAfter);
    }
}

TEST_F(HomeUIBridgeTest, ButtonsWaitForTheFadeAndEveryWayHomeLightsHomeAndShowsTheBar) {
    HomeUIBridge* bar = OpenHome();
    ASSERT_NE(bar, nullptr);
    // A direct request starts the fade-out without touching the bar, so the bar's own lock after a
    // press plays no part in what follows.
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Home, true, SequenceManager::Priority::Normal));
    // Pressed while the fade-out runs: nothing.
    Press(bar->UI(), "SafeArea/BHomeUI/FalseBtn/DungeonButton");
    EXPECT_EQ(Requested(), std::vector<std::string>{"11_Home"});
    // The ignored press must leave the state at Init, the one the share test waits for before it
    // presses again.
    EXPECT_EQ(bar->CurrentState(), HomeUIBridge::State::Init);

    // Mode and flag are set away from their home values first; otherwise the two checks below
    // would hold without any reset.
    HomeUIBridge::Customize();
    HomeUIBridge::Hide = true;
    // Even a request the sequencer refuses (one is pending) clears them.
    EXPECT_FALSE(SequenceManager::Instance()->NextScene(SceneDef::Home, true, SequenceManager::Priority::Normal));
    EXPECT_EQ(HomeUIBridge::CurrentMode(), Mode::Home);
    EXPECT_FALSE(HomeUIBridge::Hide);
}

TEST_F(HomeUIBridgeTest, HidingSwitchesTheFrameOffUntilTheNextTapAnywhere) {
    HomeUIBridge* bar = OpenHome();
    ASSERT_NE(bar, nullptr);
    const char* frame[] = {"SafeArea/BBBand", "SafeArea/TBBand", "SafeArea/BHomeUI", "SafeArea/THomeUI",
                           "SafeArea/THomeBtnUI"};
    const bool miniBefore = Shown(bar->UI(), "SafeArea/TwitterMiniButton");
    Press(bar->UI(), "SafeArea/THomeBtnUI/HideButton");
    EXPECT_TRUE(HomeUIBridge::Hide);
    for (const char* path : frame) EXPECT_FALSE(Shown(bar->UI(), path)) << path;
    // ActiveSelf reads the button's own flag. Its parent THomeBtnUI is already off, so a check of
    // visibility would not tell whether the button itself was switched off.
    EXPECT_FALSE(bar->HideBtn->gameObject()->ActiveSelf());
    EXPECT_EQ(Shown(bar->UI(), "SafeArea/TwitterMiniButton"), miniBefore);
    // The press that hid the bar must not count as the tap that brings it back, so a few frames
    // pass without input.
    Steps(3);
    EXPECT_TRUE(HomeUIBridge::Hide) << "only a new tap shows it";
    Tap({5, 5});
    EXPECT_FALSE(HomeUIBridge::Hide);
    for (const char* path : frame) EXPECT_TRUE(Shown(bar->UI(), path)) << path;
    EXPECT_TRUE(Shown(bar->UI(), "SafeArea/THomeBtnUI/HideButton"));
    EXPECT_TRUE(Requested().empty()) << "the tap that shows the bar asks for nothing";
}

TEST_F(HomeUIBridgeTest, InLocalServerModeTheWebOnlyButtonsAreInertOnEveryBar) {
    HomeUIBridge* home = OpenHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(NetworkSystem::Instance()->IsLocalServer());
    HomeUIBridge* mini = nullptr;
    // SetMini runs inside the callback, before the test sees the bar. The mini bar drops the upper
    // buttons and shows TwitterMiniButton, the reverse of the home bar.
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [&](HomeUIBridge* b) {
        b->SetMini();
        mini = b;
    });
    RunUntil([&] { return mini != nullptr; });
    ASSERT_NE(mini, nullptr);
    EXPECT_FALSE(Shown(home->UI(), "SafeArea/THomeBtnUI/PresentButton"));
    EXPECT_FALSE(Shown(home->UI(), "SafeArea/TwitterMiniButton"));
    for (const char* hidden : {"SafeArea/THomeBtnUI/PresentButton", "SafeArea/THomeBtnUI/MenuButton",
                               "SafeArea/THomeBtnUI/TwitterButton", "SafeArea/THomeBtnUI/HideButton"})
        EXPECT_FALSE(Shown(mini->UI(), hidden)) << hidden;
    EXPECT_TRUE(Shown(mini->UI(), "SafeArea/TwitterMiniButton"));
    for (HomeUIBridge* bar : {home, mini}) {
        for (const char* slot : {"GalleryButton", "RankingButton", "ShopButton"}) {
            Press(bar->UI(), std::string("SafeArea/BHomeUI/FalseBtn/") + slot);
            EXPECT_TRUE(Requested().empty()) << slot;
        }
        // The state must stay at Init: an inert button may neither ask for a scene nor lock the
        // bar for the other buttons.
        EXPECT_EQ(bar->CurrentState(), HomeUIBridge::State::Init);
    }
}

TEST_F(HomeUIBridgeTest, TheShareButtonSharesAndTheBarTakesPressesAgainAFrameLater) {
    HomeUIBridge* bar = OpenHome();
    ASSERT_NE(bar, nullptr);
    Press(bar->UI(), "SafeArea/THomeBtnUI/TwitterButton");
    ASSERT_NE(ShareSystem::Instance(), nullptr);
    EXPECT_TRUE(ShareSystem::Instance()->IsSharing());
    // The small limit keeps the wait to a few frames. Its result is not used, as the next line
    // checks the state itself.
    RunUntil([&] { return bar->CurrentState() == HomeUIBridge::State::Init; }, 3);
    EXPECT_EQ(bar->CurrentState(), HomeUIBridge::State::Init);
    Press(bar->UI(), "SafeArea/THomeBtnUI/MenuButton");
    // The list holds the menu's scene alone, so sharing asked for no scene of its own.
    EXPECT_EQ(Requested(), std::vector<std::string>{"14_OptionSetting"});
}

// The bar's fixed words follow the player's language, as every other text does.
TEST_F(HomeUIBridgeTest, TheBarsWordsAreInThePlayersLanguage) {
    using Language = LanguageJsonData::Language;
    const struct {
        Language language;
        const char* home;
        const char* dungeon;
        const char* menu;
    } cases[] = {{Language::Jp, "ホーム", "ダンジョン", "メニュー"},
                 {Language::En, "Home", "Dungeons", "Menu"},
                 {Language::Kr, "홈", "던전", "메뉴"},
                 {Language::Ch, "主页", "地下城", "菜单"}};
    ASSERT_NE(OpenHome(), nullptr);  // the boot sets the language of the save
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        // The language is set before home is reloaded, so that the new bar is built with it.
        // Setting it before the first OpenHome would be lost, as the boot overwrites it.
        MessageTextSystem::SetLanguage(c.language);
        HomeUIBridge* bar = OpenHome();
        ASSERT_NE(bar, nullptr);
        const auto word = [bar](const std::string& path) {
            const auto* text = platform::UILayout::Find<platform::Text>(bar->UI(), path + "/Text");
            // A missing label gives a readable mismatch instead of a null dereference.
            return text ? text->text() : std::string("(none)");
        };
        // Each slot has a lit and an unlit button with separate labels, so both rows are checked.
        for (const char* row : {"SafeArea/BHomeUI/TrueBtn/", "SafeArea/BHomeUI/FalseBtn/"}) {
            EXPECT_EQ(word(std::string(row) + "HomeButton"), c.home);
            EXPECT_EQ(word(std::string(row) + "DungeonButton"), c.dungeon);
            EXPECT_EQ(word(std::string(row) + "CustomButton"), MessageTextSystem::UI_Home_Custom());
            EXPECT_EQ(word(std::string(row) + "GalleryButton"), MessageTextSystem::UI_Gallery_Text());
            EXPECT_EQ(word(std::string(row) + "RankingButton"), MessageTextSystem::UI_Ranking());
            EXPECT_EQ(word(std::string(row) + "ShopButton"), MessageTextSystem::UI_Shop());
        }
        EXPECT_EQ(word("SafeArea/THomeBtnUI/MenuButton"), c.menu);
        EXPECT_EQ(word("SafeArea/THomeBtnUI/PresentButton"), MessageTextSystem::UI_Home_Present());
        EXPECT_EQ(word("SafeArea/THomeBtnUI/TwitterButton"), MessageTextSystem::UI_Home_Share());
        EXPECT_EQ(word("SafeArea/THomeBtnUI/HideButton"), MessageTextSystem::UI_Home_Hide());
    }
    // The language is set through a static call and is not tied to this bar, so it is put back for
    // whatever runs next.
    MessageTextSystem::SetLanguage(Language::Jp);
}

}  // namespace
