/*
 * Walks the game from launch to a finished run by finding screen objects, tapping their controls
 * and waiting for the next scene. The steps chain: stage selection leads to the carry-in screen,
 * that to the dungeon, and a played run to the result screen, which has to be still open for the
 * steps that use it. They share the driver, and a played run leaves its events in runEvents. A
 * failed ASSERT returns only from the step it is in, so a caller that must not go on has to check
 * HasFatalFailure.
 */
#include "JourneyFixture.h"

#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/items/model/ItemPanel.h"
#include "game/items/screens/ItemBringBridge.h"
#include "game/items/screens/ItemSortUIBridge.h"
#include "game/items/screens/SeqBringItem.h"
#include "game/screens/ConfigUIBridge.h"
#include "game/screens/DungeonPUIBridge.h"
#include "game/screens/DungeonUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "game/screens/NameInputUIBridge.h"
#include "game/screens/SeqHome.h"
#include "game/screens/SeqOptionSetting.h"
#include "game/screens/SeqStageSelect.h"
#include "game/screens/SeqStart.h"
#include "game/screens/StartUIBridge.h"
#include "platform/ui/Text.h"

namespace journey {

namespace {

// Either look of a menu bar button, whichever is shown.
bool TapBarButton(testsupport::JourneyDriver& driver, const char* name) {
    // The second path is tried only when the tap on the first fails. False also covers a scene
    // without a menu bar.
    auto* bar = platform::FindObjectOfType<HomeUIBridge>();
    if (bar == nullptr) return false;
    return driver.Tap(bar->UI(), std::string("SafeArea/BHomeUI/FalseBtn/") + name) ||
           driver.Tap(bar->UI(), std::string("SafeArea/BHomeUI/TrueBtn/") + name);
}

}  // namespace

// Needs the empty stores SetUp leaves: with a name already saved, the title leads home without a
// name entry, and the wait for it fails.
void JourneyFixture::FirstStart() {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    ASSERT_TRUE(driver.RunTo(SceneDef::Start)) << platform::SceneManager::ActiveSceneName();
    SeqStart* title = IdleIn<SeqStart>(SeqStart::State::MainUpdate);
    ASSERT_NE(title, nullptr);
    // The title takes a tap only after a short idle.
    driver.Frames(10);
    ASSERT_TRUE(driver.Tap(title->StartUI()->UI(), "SafeArea/StartUI/StartText"));
    NameInputUIBridge* name = nullptr;
    ASSERT_TRUE(driver.RunUntil([&] { return (name = platform::FindObjectOfType<NameInputUIBridge>()) != nullptr; },
                                60));
    driver.Frames(2);
    ASSERT_TRUE(driver.Tap(name->UI(), "SafeArea/NameInputUI/TrueButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Prologue));
    // Nine story lines of 3.5 s; a tap before the last one does nothing.
    driver.Frames(60 * 34);
    // Nine lines take 31.5 s; the 34 s waited, at 60 frames a second, leave 2.5 s to spare before
    // this tap.
    driver.TapAt({540, 960});
    ASSERT_TRUE(driver.RunTo(SceneDef::Game, 1200)) << platform::SceneManager::ActiveSceneName();
}

// Loads no scene itself, unlike FirstStart: the caller must already have started the launch, with
// the name entry done in an earlier one.
void JourneyFixture::TitleToHome() {
    ASSERT_TRUE(driver.RunTo(SceneDef::Start)) << platform::SceneManager::ActiveSceneName();
    SeqStart* title = IdleIn<SeqStart>(SeqStart::State::MainUpdate);
    ASSERT_NE(title, nullptr);
    driver.Frames(10);
    ASSERT_TRUE(driver.Tap(title->StartUI()->UI(), "SafeArea/StartUI/StartText"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Home)) << platform::SceneManager::ActiveSceneName();
}

void JourneyFixture::OpenStageSelect() {
    ASSERT_NE(IdleIn<SeqHome>(SeqHome::State::MainUpdate), nullptr) << platform::SceneManager::ActiveSceneName();
    ASSERT_TRUE(TapBarButton(driver, "DungeonButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::StageSelect)) << platform::SceneManager::ActiveSceneName();
}

void JourneyFixture::GoHome() {
    driver.Frames(5);
    ASSERT_TRUE(TapBarButton(driver, "HomeButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::Home)) << platform::SceneManager::ActiveSceneName();
}

void JourneyFixture::SetOptions() {
    SeqHome* home = IdleIn<SeqHome>(SeqHome::State::MainUpdate);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(driver.Tap(home->HomeUI()->UI(), "SafeArea/THomeBtnUI/MenuButton"));
    ASSERT_TRUE(driver.RunTo(SceneDef::OptionSetting)) << platform::SceneManager::ActiveSceneName();
    SeqOptionSetting* options = IdleIn<SeqOptionSetting>(SeqOptionSetting::State::MainUpdate);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(driver.Tap(options->ConfigUI()->UI(), "SafeArea/ConfigUI/BGM/Tab/TrueTab/1/Icon"));
    ASSERT_TRUE(driver.Tap(options->ConfigUI()->UI(), "SafeArea/ConfigUI/SKIP/Tab/TrueTab/ONTab"));
    GoHome();
}

void JourneyFixture::PickStage(int index) {
    SeqStageSelect* stages = IdleIn<SeqStageSelect>(SeqStageSelect::State::MainUpdate);
    ASSERT_NE(stages, nullptr) << "the stage selection did not settle";
    const std::string number = std::to_string(index);
    DungeonPUIBridge* row = nullptr;
    // Rows are matched by the number they show, not by position: index 3 takes the row whose text
    // is exactly "3", wherever it stands. Rows without a count text are passed over, and no match
    // leaves row null for the assert below.
    for (DungeonPUIBridge* r : stages->Screen()->Rows())
        if (r->LayerCountText && r->LayerCountText->text() == number) row = r;
    ASSERT_NE(row, nullptr) << "no row " << number;
    ASSERT_TRUE(row->Background);
    ASSERT_TRUE(driver.Tap(*row->Background->gameObject()->GetComponent<platform::RectTransform>()));
    ASSERT_TRUE(driver.RunTo(SceneDef::BringItem)) << platform::SceneManager::ActiveSceneName();
}

void JourneyFixture::CarryIn(int count, std::vector<int>* carried) {
    SeqBringItem* scene = IdleIn<SeqBringItem>(SeqBringItem::State::MainUpdate);
    ASSERT_NE(scene, nullptr);
    ItemSortUIBridge* screen = scene->Screen();
    // The scene and its list screen keep separate states; the slots are read only once both have
    // reached MainUpdate.
    ASSERT_TRUE(driver.RunUntil([&] { return screen->CurrentState() == ItemSortUIBridge::State::MainUpdate; }, 120));
    ASSERT_GE(static_cast<int>(screen->ShownSlots().size()), count) << "fewer items owned than to carry";
    for (int i = 0; i < count; ++i) {
        // A carried picture stays in the list under its badge: each index is another item.
        ItemPanel* panel = screen->ShownSlots()[static_cast<size_t>(i)].Panel.get();
        ASSERT_NE(panel, nullptr);
        // Ids are appended, so earlier entries of the caller stay. A slot without item data is
        // still tapped but adds no id, which can leave fewer new ids than count.
        if (carried != nullptr && panel->ItemData && panel->ItemData->JsonData())
            carried->push_back(panel->ItemData->JsonData()->Id);
        ASSERT_TRUE(driver.Tap(*panel->gameObject()->GetComponent<platform::RectTransform>()));
        ASSERT_TRUE(driver.Tap(*screen->CarryBtn->gameObject()->GetComponent<platform::RectTransform>()));
    }
    ASSERT_TRUE(driver.Tap(*screen->DungeonBtn->gameObject()->GetComponent<platform::RectTransform>()));
    ASSERT_TRUE(driver.RunTo(SceneDef::Game, 1200)) << platform::SceneManager::ActiveSceneName();
}

bool JourneyFixture::StandsStill(const platform::Button& button) {
    // The result screen slides in; a tap lands where the button stands once it is still.
    platform::Vector2 last{-1, -1};
    // The wait ends when two checks running give the same centre; the start value of -1, -1 keeps
    // the first check from passing on its own. With y at 300, 320, 320 the third check ends it. A
    // button still moving at the limit gives false.
    return driver.RunUntil(
        [&] {
            const platform::Vector2 now = platform::EventSystem::ScreenCenterOf(
                *button.gameObject()->GetComponent<platform::RectTransform>());
            const bool still = now.x == last.x && now.y == last.y;
            last = now;
            return still;
        },
        300);
}

void JourneyFixture::PlayToResult(testsupport::ScriptedPlayer::Policy policy,
                                  testsupport::ScriptedPlayer::BagContents& bag) {
    // The policy is a copy, so the caller's stays as it was. With confirming off, the result
    // screen is left open for ViewResultItems and ConfirmResult.
    policy.ConfirmResult = false;
    testsupport::ScriptedPlayer player(policy);
    ResultUIBridge* screen = player.PlayToResult(40000);
    runEvents = player.Events();
    // Read before the assert, so bag and runEvents are filled even when no result screen came.
    bag = testsupport::ScriptedPlayer::ReadBag();
    std::string tail = "dialogs";
    for (const std::string& title : driver.Dialogs()) tail += " " + title;
    tail += "\n";
    // Keeps the last 15 events: of 40, indices 25 to 39. The size is tested first because the
    // subtraction is unsigned and would wrap with fewer than 15.
    for (size_t i = runEvents.size() > 15 ? runEvents.size() - 15 : 0; i < runEvents.size(); ++i)
        tail += runEvents[i] + "\n";
    tail += "scenes";
    for (const std::string& scene : driver.Scenes()) tail += " " + scene;
    ASSERT_NE(screen, nullptr) << player.FinalState() << "\n" << tail;
}

void JourneyFixture::ViewResultItems(size_t& listed) {
    auto* screen = platform::FindObjectOfType<ResultUIBridge>();
    ASSERT_NE(screen, nullptr);
    // The page loads behind the screen; its button shows it.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            return screen->ItemBring() != nullptr &&
                   screen->ItemBring()->CurrentState() == ItemBringBridge::State::MainUpdate;
        },
        600));
    ASSERT_TRUE(StandsStill(*screen->ItemBagBtn()));
    ItemBringBridge* page = screen->ItemBring();
    ASSERT_TRUE(driver.Tap(*screen->ItemBagBtn()->gameObject()->GetComponent<platform::RectTransform>()));
    ASSERT_TRUE(driver.RunUntil([&] { return page->gameObject()->ActiveInHierarchy(); }, 60));
    // Written only once the page is open, so an earlier failure leaves listed as the caller set
    // it. Two equipment, one skill and three use items give 6.
    listed = page->Kind(ItemData::ItemType::Equip).size() + page->Kind(ItemData::ItemType::Skill).size() +
             page->Kind(ItemData::ItemType::Use).size();
    driver.Frames(10);
    ASSERT_TRUE(driver.Tap(*page->ButtonDecide()->gameObject()->GetComponent<platform::RectTransform>()));
    ASSERT_TRUE(driver.RunUntil([&] { return !page->gameObject()->ActiveInHierarchy(); }, 120));
}

// Needs the result screen that PlayToResult leaves open. The caller names the scene expected next,
// and a timeout reports the one that is active instead.
void JourneyFixture::ConfirmResult(std::string_view scene) {
    auto* screen = platform::FindObjectOfType<ResultUIBridge>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(StandsStill(*screen->DecideBtn()));
    ASSERT_TRUE(driver.Tap(*screen->DecideBtn()->gameObject()->GetComponent<platform::RectTransform>()));
    ASSERT_TRUE(driver.RunTo(scene, 3000)) << platform::SceneManager::ActiveSceneName();
}

}  // namespace journey
