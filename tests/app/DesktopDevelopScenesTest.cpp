// The developer scene on the desktop: its list painted in the window, two
// scenes opened from it by mouse, and screenshots of the list, the take-over
// scene and the local table viewer.
#include <SDL.h>

#include "DesktopScreensFixture.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/immediate/Gui.h"

namespace {

// Walks from the developer list into two scenes and back, with mouse events pushed through SDL and
// one frame stepped after each. Clicks are aimed by the recorded rectangles of the immediate GUI,
// so a button must have been drawn before it can be pressed. The local save is filled between
// showing the list and opening the table viewer, which then has known values to show.
class DesktopDevelopScenes : public DesktopScreensFixture {
protected:
    // Tests the condition before each step and once more after the last, so nothing is stepped
    // when it already holds. The limit of 1200 frames is twenty seconds of stepped time.
    template <class Ready>
    bool Until(Ready ready, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (ready()) return true;
            backend.Step(1.0f / 60.0f);
        }
        return ready();
    }
    // Waits for the fade as well as the name, and asks whether the manager exists before using it.
    bool Idle(std::string_view scene) {
        return Until([&] {
            return platform::SceneManager::ActiveSceneName() == scene && SequenceManager::Exists() &&
                   !SequenceManager::Instance()->IsFade();
        });
    }
    // A left click at the centre of the drawn button, as the mouse gives it.
    bool Click(const std::string& label) {
        // There is no waiting here: a button that has not been drawn yet gives false, so callers
        // wait for it first.
        const platform::GuiControl* button = platform::Gui::Find(label, platform::GuiKind::Button);
        if (button == nullptr) return false;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(button->rect.x + button->rect.width / 2);
        e.button.y = static_cast<int>(button->rect.y + button->rect.height / 2);
        SDL_PushEvent(&e);
        backend.Step(1.0f / 60.0f);
        // The same event is sent again with only its type changed, so the release lands on the
        // exact point of the press even if the button has moved meanwhile.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        backend.Step(1.0f / 60.0f);
        return true;
    }
    // A few rows in the local tables, so the viewer has something to list.
    static void SeedLocalSave() {
        // Both systems must already exist, so this can run only after a scene has brought them up.
        LocalSaveSystem* save = LocalSaveSystem::Instance();
        NetworkSystem* network = NetworkSystem::Instance();
        ASSERT_TRUE(save && network);
        save->Data().PlayerData.StoneR = 30;
        save->Data().PlayerData.StoneB = 12;
        save->Data().PlayerData.StoneVezudovFree = 5;
        // The rows differ so that they can be told apart: the first has item 2, level 0 and colour
        // (0, 200, 90), the last has item 4, level 6 and colour (80, 140, 90).
        for (int i = 0; i < 3; ++i) {
            LocalItemJsonData row;
            row.UniqueId = 0;
            row.ItemId = 2 + i;
            row.MultiId = i;
            row.Level = 3 * i;
            row.R = 40 * i;
            row.G = 200 - 30 * i;
            row.B = 90;
            save->Data().ItemDatabase.ItemDatas.push_back(row);
        }
        // The save is written before the network side loads its tables, otherwise it could load
        // them without these rows.
        ASSERT_TRUE(save->Save());
        network->LocalSv().Load();
    }
};

TEST_F(DesktopDevelopScenes, TheListOpensTwoScenesByMouse) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::DevelopTest));
    ASSERT_TRUE(Idle(SceneDef::DevelopTest));
    ASSERT_TRUE(Until([] { return platform::Gui::Find("60_TakeOver", platform::GuiKind::Button) != nullptr; }));
    const auto& list = Shot("develop_test.png");
    // Looked up after the picture is taken, so the rectangle belongs to the latest drawn frame.
    // The sampled area is set in by 4 pixels to keep off the button's edge.
    const auto* first = platform::Gui::Find("60_TakeOver", platform::GuiKind::Button);
    // The button's fill is painted where the recording puts it.
    EXPECT_GT(Count(list, static_cast<int>(first->rect.x) + 4, static_cast<int>(first->rect.y) + 4,
                    static_cast<int>(first->rect.x + 40), static_cast<int>(first->rect.YMax()) - 4, 25, 140),
              500);

    SeedLocalSave();
    ASSERT_TRUE(Click("LocalSvView"));
    ASSERT_TRUE(Idle("LocalSvView"));
    backend.Step(1.0f / 60.0f);
    Shot("local_table_viewer.png");
    // 30, 12 and 5 are the seeded stone amounts; the two zeros are amounts that the seeding leaves
    // alone.
    EXPECT_NE(platform::Gui::Find("R:30 G:0 B:12 F:5 R:0", platform::GuiKind::Label), nullptr);

    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::DevelopTest, true, SequenceManager::Priority::Normal));
    ASSERT_TRUE(Idle(SceneDef::DevelopTest));
    // The list is drawn anew after the return, so its button is awaited again before the click.
    ASSERT_TRUE(Until([] { return platform::Gui::Find("60_TakeOver", platform::GuiKind::Button) != nullptr; }));
    ASSERT_TRUE(Click("60_TakeOver"));
    ASSERT_TRUE(Idle(SceneDef::TakeOver));
    ASSERT_TRUE(Until([] { return platform::Gui::Find("CreateTransferId", platform::GuiKind::Button) != nullptr; }));
    Shot("take_over.png");
}

}  // namespace
