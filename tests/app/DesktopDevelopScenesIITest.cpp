// Development scenes of the second group on the desktop: each opened from the
// developer scene's list by mouse (the list dragged up to reach it), used
// through its controls and photographed.
#include <SDL.h>

#include "DesktopScreensFixture.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/devtools/dungeon/DungeonSimulatorMain.h"
#include "game/devtools/look/GraphicTestControlMain.h"
#include "game/devtools/look/LookScenes.h"
#include "game/dungeon/engine/characters/CharacterModelBridge.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/devtools/items/ItemBringTestMain.h"
#include "game/devtools/scenario/MessageWindowTest.h"
#include "game/items/screens/ItemBringBridge.h"
#include "platform/device/Screen.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/immediate/Gui.h"

namespace {

using platform::GuiKind;

// Opens development scenes through the same path as a user: SDL events are pushed, a frame is
// stepped, and the immediate GUI's record of drawn controls tells where to click next. Opening a
// scene returns to the developer list if needed, scrolls to the button, clicks it and waits for
// the fade to finish. Both tests load the developer scene and wait for the master data before they
// open anything. Controls can be found only after a frame has drawn them, so waits come before the
// clicks.
class DesktopDevelopScenesII : public DesktopScreensFixture {
protected:
    // Returns as soon as the condition holds, testing it before each step and once after the last.
    // A condition that is always false turns it into a plain pause: with a limit of 30 it runs 30
    // frames, half a second of stepped time, and the false result is ignored.
    template <class Ready>
    bool Until(Ready ready, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            backend.Step(1.0f / 60.0f);
        }
        return ready();
    }
    // The active name alone is not enough, since the scene can be active while the fade still
    // covers it. Exists is asked first so that Instance is reached only when there is a manager.
    bool Idle(std::string_view scene) {
        return Until([&] {
            return platform::SceneManager::ActiveSceneName() == scene && SequenceManager::Exists() &&
                   !SequenceManager::Instance()->IsFade();
        });
    }
    // Each event gets a frame of its own, so a press and its release are never handled in the same
    // frame.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position must go into the member that matches the type. The
        // held left button in the motion state makes the movement a drag.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        backend.Step(1.0f / 60.0f);
    }
    // A left click at the centre of the control, as the mouse gives it.
    bool Click(const std::string& label, GuiKind kind = GuiKind::Button) {
        // The centre is worked out before any event is sent, because each step draws the controls
        // again and the pointer may not outlast it.
        const platform::GuiControl* c = platform::Gui::Find(label, kind);
        // A control cut off by its scroll area is refused, since its centre may lie outside the
        // visible part.
        if (c == nullptr || c->clipped) return false;
        const int x = static_cast<int>(c->rect.x + c->rect.width / 2), y = static_cast<int>(c->rect.y + c->rect.height / 2);
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        backend.Step(1.0f / 60.0f);
        return true;
    }
    // From the developer scene: the list dragged up until the scene's button shows whole, then clicked.
    bool OpenFromList(const std::string& scene) {
        // The list scene is requested only when another scene is active, so the first call of a
        // test goes straight to the list.
        if (platform::SceneManager::ActiveSceneName() != SceneDef::DevelopTest) {
            if (!SequenceManager::Instance()->NextScene(SceneDef::DevelopTest, true, SequenceManager::Priority::Normal))
                return false;
        }
        if (!Idle(SceneDef::DevelopTest)) return false;
        // This button stands for the whole list: once it is recorded, the list has been drawn and
        // can be searched.
        if (!Until([] { return platform::Gui::Find("60_TakeOver", GuiKind::Button) != nullptr; })) return false;
        const int height = platform::Screen::Height();
        // At most 40 drags are made. If the button never comes into view, the loop simply ends and
        // the click below reports the failure.
        for (int drag = 0; drag < 40; ++drag) {
            const platform::GuiControl* c = platform::Gui::Find(scene, GuiKind::Button);
            // The button must also end above 90 percent of the screen height, which keeps the
            // click away from the bottom edge.
            if (c != nullptr && !c->clipped && c->rect.YMax() < static_cast<float>(height) * 0.9f) break;
            const int x = static_cast<int>(c ? c->rect.x + c->rect.width / 2 : 100);
            Mouse(SDL_MOUSEBUTTONDOWN, x, height * 3 / 4);
            // The drag goes up in eight steps of a twentieth of the height. On a screen 1280 high
            // it starts at 960, moves 64 pixels per frame and is released at 448, a pull of 512
            // pixels.
            for (int step = 1; step <= 8; ++step) Mouse(SDL_MOUSEMOTION, x, height * 3 / 4 - step * height / 20);
            Mouse(SDL_MOUSEBUTTONUP, x, height * 3 / 4 - 8 * height / 20);
        }
        backend.Step(1.0f / 60.0f);
        if (!Click(scene)) return false;
        return Idle(scene);
    }
    // Press and release are separate calls, so the key counts as held for every frame stepped
    // between them.
    void Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
        backend.Step(1.0f / 60.0f);
    }
};

TEST_F(DesktopDevelopScenesII, FiveScenesOpenedFromTheListByMouse) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::DevelopTest));
    ASSERT_TRUE(Idle(SceneDef::DevelopTest));
    ASSERT_TRUE(Until([] { return MasterData::Exists() && MasterData::Instance()->IsInitialized(); }));

    // The simulator: the first dungeon, its first floor, and the listing.
    ASSERT_TRUE(OpenFromList("DungeonSimulator"));
    const auto& dungeons = MasterData::Instance()->DungeonDatabase().Dungeons();
    // The button label is the dungeon's name in the current language, so it is read from the same
    // data rather than written here.
    const std::string first = dungeons.front()->GetName(MessageTextSystem::Language()).value_or("");
    ASSERT_TRUE(Until([&] { return platform::Gui::Find(first, GuiKind::Button) != nullptr; }));
    Shot("dungeon_simulator_dungeons.png");
    ASSERT_TRUE(Click(first));
    ASSERT_TRUE(Until([] { return platform::Gui::Find("1", GuiKind::Button) != nullptr; }));
    ASSERT_TRUE(Click("1"));
    auto* sim = platform::FindObjectOfType<DungeonSimulatorMain>();
    ASSERT_NE(sim, nullptr);
    // The state alone could be reached with nothing to list, so at least one enemy is required as
    // well.
    ASSERT_TRUE(Until([&] { return sim->CurrentState() == DungeonSimulatorMain::State::ItemView && !sim->Enemies().empty(); }));
    Until([] { return false; }, 30);
    Shot("dungeon_simulator_listing.png");

    // The enhancement calculator: a target and a material created, the cost shown.
    ASSERT_TRUE(OpenFromList("StrongTest"));
    ASSERT_TRUE(Until([] { return platform::Gui::Find("Create", GuiKind::Button) != nullptr; }));
    ASSERT_TRUE(Click("Create"));
    {
        // The second "Create" is the material's.
        const platform::GuiControl* second = nullptr;
        int n = 0;
        // Both buttons carry the same label, so the drawn controls are walked in order. The
        // counter rises only for matching buttons: the first compares 0 with 1 and is passed over,
        // the second compares 1 with 1 and is taken.
        for (const auto& c : platform::Gui::Drawn())
            if (c.kind == GuiKind::Button && c.label == "Create" && n++ == 1) second = &c;
        ASSERT_NE(second, nullptr);
        const int x = static_cast<int>(second->rect.x + second->rect.width / 2);
        const int y = static_cast<int>(second->rect.y + second->rect.height / 2);
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        backend.Step(1.0f / 60.0f);
    }
    // The wait is cut to ten frames because the button should follow directly from the two
    // creations.
    ASSERT_TRUE(Until([] { return platform::Gui::Find("Combine", GuiKind::Button) != nullptr; }, 10));
    Shot("strong_test.png");

    // The item page filled with one of every item, its equipment shown.
    ASSERT_TRUE(OpenFromList("ItemBringTest"));
    auto* bring = platform::FindObjectOfType<ItemBringTestMain>();
    ASSERT_NE(bring, nullptr);
    ASSERT_TRUE(Until([&] { return bring->IsFilled(); }));
    platform::FindObjectOfType<ItemBringBridge>()->ViewEquip();
    Until([] { return false; }, 30);
    Shot("item_bring_test.png");

    // The message list after five clicks, scrolled.
    ASSERT_TRUE(OpenFromList("MessageWindowTest"));
    ASSERT_TRUE(Until([] { return platform::Gui::Find("Click", GuiKind::Button) != nullptr; }));
    // Click steps three frames, for the press, the release and one more, so the five clicks stay
    // separate.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Click("Click"));
    Until([] { return false; }, 60);
    // Exactly five lines means that no click was lost or counted twice.
    EXPECT_EQ(platform::FindObjectOfType<MessageWindowTest>()->Lines().size(), 5u);
    Shot("message_window_test.png");

    // The floor block and its walls.
    ASSERT_TRUE(OpenFromList("BackgroundTest"));
    Until([] { return false; }, 60);
    Shot("background_test.png");
}

TEST_F(DesktopDevelopScenesII, TheLookScenesOpenedFromTheListByMouse) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::DevelopTest));
    ASSERT_TRUE(Idle(SceneDef::DevelopTest));
    ASSERT_TRUE(Until([] { return MasterData::Exists() && MasterData::Instance()->IsInitialized(); }));

    // The floor under the map camera, the character walked right and up by the arrow keys.
    ASSERT_TRUE(OpenFromList("GraphicTestControl"));
    auto* graphic = platform::FindObjectOfType<GraphicTestControlMain>();
    ASSERT_NE(graphic, nullptr);
    // The floor object can exist before its tiles do, so the tile count is awaited too.
    ASSERT_TRUE(Until([&] { return graphic->Floor() != nullptr && graphic->Floor()->TileCount() > 0; }));
    // Put beside a walkable cell of the floor first, so no wall stands in front of it in the picture.
    MapData& cells = graphic->Floor()->MapData();
    // -1 means that no cell has been found. Both loops stop as soon as cellX is set, so the first
    // match is kept.
    int cellX = -1, cellZ = -1;
    // The search starts at 1 because the cell to the left is read. In the same way z > 0 is tested
    // before the cell at z - 1 is read, so row 0 never matches.
    for (int x = 1; x < cells.Width() && cellX < 0; ++x)
        for (int z = 0; z < cells.Height() && cellX < 0; ++z)
            if (cells.GetMapChip(x, z).IsWalkable() && cells.GetMapChip(x - 1, z).IsWalkable() && z > 0 &&
                cells.GetMapChip(x, z - 1).IsWalkable())
                cellX = x, cellZ = z;
    ASSERT_GE(cellX, 0);
    platform::GameObject* player = platform::FindObjectOfType<CharacterModelBridge>()->gameObject()->Parent();
    // The character starts one cell to the left of the chosen one, on a cell the search found
    // walkable, so the walk to the right has free ground.
    player->transform()->SetPosition({static_cast<float>(cellX) - 1.0f, 0.0f, static_cast<float>(cellZ)});
    Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    Until([] { return false; }, 5);
    Key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
    // The key is held for about one cell of walking. With cellX at 4 the character starts at 3 and
    // must end between 3.8 and 4.2.
    EXPECT_NEAR(player->transform()->Position().x, static_cast<float>(cellX), 0.2f);
    Until([] { return false; }, 60);
    Shot("graphic_test_control.png");

    // The stand image after one click: red and darkened.
    ASSERT_TRUE(OpenFromList("CharaView"));
    Until([] { return false; }, 30);
    Shot("chara_view_start.png");
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    EXPECT_TRUE(platform::FindObjectOfType<CharaViewMain>()->Dark());
    Shot("chara_view_dark.png");

    ASSERT_TRUE(OpenFromList("ModelTest"));
    Until([] { return false; }, 60);
    Shot("model_test.png");

    // The skill button: its motion and the effects together.
    ASSERT_TRUE(OpenFromList("EffectMotionSyncTest"));
    ASSERT_TRUE(Until([] { return platform::Gui::Find("Skill", GuiKind::Button) != nullptr; }));
    ASSERT_TRUE(Click("Skill"));
    // A short pause of 12 frames, a fifth of a second, so the picture is taken soon after the
    // click.
    Until([] { return false; }, 12);
    Shot("effect_motion_sync_test.png");
}

}  // namespace
