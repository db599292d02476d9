/*
 * Feeds made-up input to the controller one frame at a time and checks the direction it reports,
 * the pad cell it darkens, how long a press has lasted, and what reaches the move mode and the
 * camera. Each step replaces the whole input state, advances the headless platform by a chosen
 * time and then reads the controller. The lock and the camera drag are global, so they are reset
 * around every test, and an empty frame between cases ends the previous press. The HUD is never
 * handed to the controller; it only has to exist for its move mode to count. A second fixture does
 * the same with lists of fingers in place of one pointer.
 */
#include "game/dungeon/engine/input/InputController.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/platform/ui/UiFixture.h"
#include "game/core/DialogManager.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/map/MapCamera.h"
#include "platform/ui/Button.h"

namespace {

using platform::KeyCode;
using platform::Vector2;
using Stick = StickDirection;
using Mode = BattleMainUIBridge::MoveMode;

// The pad cells in the order ImportMainUI takes them.
enum Cell { Center, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight, NoCell };

// One frame of input: the pointer, keys and axes.
struct InputFrame {
    // The tests fill this by position, as in {true, On(Left)} or {false, {0, 0}, {KeyCode::A}}, so
    // the order of the fields matters.
    bool held = false;
    Vector2 at{540, 1500};  // the open map, well away from the pad
    std::vector<KeyCode> keys{};
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

class InputControllerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        DialogManager::SetGameLock(false);
        MapCamera::SetDragY(0.0f);
        // A 3 x 3 pad of 100-unit cells centred 600 units below the screen centre.
        const std::array<Vector2, 9> offsets{{{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
        // The offsets follow the order of Cell, so an index, a Cell value and a pad object always
        // mean the same place. Positive y is up: the Up cell is centred at -600 + 100 = -500.
        for (size_t i = 0; i < offsets.size(); ++i) {
            platform::GameObject* o =
                AddImage("Pad" + std::to_string(i), nullptr, {offsets[i].x * 100, -600 + offsets[i].y * 100}, {100, 100});
            pad[i] = o->AddComponent<TouchObject>();
            pad[i]->SetColor(InputController::DarkColor());  // the import must clear this
            images[i] = o->GetComponent<platform::Image>();
        }
        input = platform::GameObject::Create("InputController")->AddComponent<InputController>();
        // The arguments must keep the order of Cell too; a swap would give a cell the direction of
        // another.
        input->ImportMainUI(pad[0], pad[1], pad[2], pad[3], pad[4], pad[5], pad[6], pad[7], pad[8]);
    }
    void TearDown() override {
        DialogManager::SetGameLock(false);
        MapCamera::SetDragY(0.0f);
        UiFixture::TearDown();
    }

    Vector2 On(Cell cell) const {
        return platform::EventSystem::ScreenCenterOf(*images[cell]->rectTransform());
    }
    // Starts from an empty state each time, so a key or pointer not named in the frame is
    // released. dt is the time that this frame adds to a press.
    void Step(const InputFrame& p, float dt = 1.0f / 60.0f) {
        platform::InputState s;
        s.pointerHeld = p.held;
        s.pointerPosition = p.at;
        for (KeyCode k : p.keys) s.keys[static_cast<size_t>(k)] = true;
        s.horizontal = p.horizontal;
        s.vertical = p.vertical;
        platform::Input::SetState(s);
        platform::Headless::Step(dt);
    }
    void Release() { Step(InputFrame{}); }
    // The one cell tinted dark, or NoCell; -1 when several are.
    int DarkCell() const {
        // Any colour besides the normal one must be exactly the dark one, or the test fails here.
        // -1 matches no Cell value, so two dark cells can never satisfy an expectation.
        int dark = NoCell;
        for (int i = 0; i < 9; ++i) {
            if (images[i]->color == InputController::NormalColor()) continue;
            EXPECT_EQ(images[i]->color, InputController::DarkColor()) << "cell " << i;
            if (dark != NoCell) return -1;
            dark = i;
        }
        return dark;
    }
    // A HUD without its layout: only its move mode takes part here.
    BattleMainUIBridge* MakeHud(Mode mode) {
        // Creating the HUD without its layout would report every element it looks for, so reports
        // are silenced for that one line. Afterwards a missing element is a test failure again.
        platform::UILayout::SetMissingHandler([](std::string_view) {});
        auto* hud = platform::GameObject::Create("BattleMainUI")->AddComponent<BattleMainUIBridge>();
        platform::UILayout::SetMissingHandler([](std::string_view path) { ADD_FAILURE() << "no element " << path; });
        hud->SetMoveMode(mode);
        return hud;
    }

    std::array<TouchObject*, 9> pad{};
    std::array<platform::Image*, 9> images{};
    InputController* input = nullptr;
};

TEST_F(InputControllerTest, PadCellsKeysAndAxesGiveTheDirection) {
    struct Case {
        const char* name;
        Cell pointer;  // NoCell: the pointer is up
        std::vector<KeyCode> keys;
        float horizontal, vertical;
        Stick direction;
        int dark;
        // Holding the centre gives no direction but is still control input, so it needs a column
        // of its own.
        bool centreClick;
    };
    using K = KeyCode;
    // The axes run against intuition: negative vertical is up. Their strength has three levels
    // here: 0.05 is no input, 0.3 is input that shuts out the pointer but gives no direction, and
    // 0.5 gives one. Keys on both axes combine to a corner, while opposite keys do not cancel, so
    // W with S is up.
    const Case cases[] = {
        {"centre cell", Center, {}, 0, 0, Stick::Newtral, Center, true},
        {"up cell", Up, {}, 0, 0, Stick::Top, Up, false},
        {"down cell", Down, {}, 0, 0, Stick::Bottom, Down, false},
        {"left cell", Left, {}, 0, 0, Stick::Left, Left, false},
        {"right cell", Right, {}, 0, 0, Stick::Right, Right, false},
        {"up-left cell", UpLeft, {}, 0, 0, Stick::TopLeft, UpLeft, false},
        {"up-right cell", UpRight, {}, 0, 0, Stick::TopRight, UpRight, false},
        {"down-left cell", DownLeft, {}, 0, 0, Stick::BottomLeft, DownLeft, false},
        {"down-right cell", DownRight, {}, 0, 0, Stick::BottomRight, DownRight, false},
        {"W", NoCell, {K::W}, 0, 0, Stick::Top, Up, false},
        {"down arrow", NoCell, {K::DownArrow}, 0, 0, Stick::Bottom, Down, false},
        {"A", NoCell, {K::A}, 0, 0, Stick::Left, Left, false},
        {"right arrow", NoCell, {K::RightArrow}, 0, 0, Stick::Right, Right, false},
        {"W and A is the corner", NoCell, {K::W, K::A}, 0, 0, Stick::TopLeft, UpLeft, false},
        {"up and right arrows", NoCell, {K::UpArrow, K::RightArrow}, 0, 0, Stick::TopRight, UpRight, false},
        {"S and A", NoCell, {K::S, K::A}, 0, 0, Stick::BottomLeft, DownLeft, false},
        {"down arrow and D", NoCell, {K::DownArrow, K::D}, 0, 0, Stick::BottomRight, DownRight, false},
        {"W and S: up is tried first", NoCell, {K::W, K::S}, 0, 0, Stick::Top, Up, false},
        {"vertical -0.5 is up", NoCell, {}, 0, -0.5f, Stick::Top, Up, false},
        {"vertical 0.5 is down", NoCell, {}, 0, 0.5f, Stick::Bottom, Down, false},
        {"horizontal -0.5 is left", NoCell, {}, -0.5f, 0, Stick::Left, Left, false},
        {"numeric pad 9 as a stick", NoCell, {}, 1, -1, Stick::TopRight, UpRight, false},
        {"numeric pad 1 as a stick", NoCell, {}, -1, 1, Stick::BottomLeft, DownLeft, false},
        // Key input without a direction: the pointer on the left cell is ignored.
        {"vertical 0.3 hides the pointer", Left, {}, 0, 0.3f, Stick::Newtral, NoCell, false},
        {"a held key beats the pointer", Right, {K::W}, 0, 0, Stick::Top, Up, false},
        {"nothing pressed", NoCell, {}, 0, 0, Stick::Newtral, NoCell, false},
        {"vertical 0.05 is no input", NoCell, {}, 0, 0.05f, Stick::Newtral, NoCell, false},
    };
    for (const Case& c : cases) {
        // Ends the press of the previous row; a direction can outlast the contact with its cell,
        // so it must not carry over.
        Release();
        InputFrame p;
        p.held = c.pointer != NoCell;
        // On may be asked only for a real cell, since NoCell would index past the nine images.
        if (p.held) p.at = On(c.pointer);
        p.keys = c.keys;
        p.horizontal = c.horizontal;
        p.vertical = c.vertical;
        Step(p);
        EXPECT_EQ(input->GetStickDirection(), c.direction) << c.name;
        EXPECT_EQ(DarkCell(), c.dark) << c.name;
        // The controller counts as in use with a direction or with the centre held. The weak axis
        // of 0.3 is neither, even though it blocked the pointer.
        EXPECT_EQ(!input->NotControlInput(), c.direction != Stick::Newtral || c.centreClick) << c.name;
    }
}

TEST_F(InputControllerTest, SlidingOffThePadKeepsTheDirectionAndTheHoldTime) {
    MakeHud(Mode::Normal);
    Step({true, On(Left)}, 0.1f);
    EXPECT_EQ(input->GetStickDirection(), Stick::Left);
    // The finger moves to the open map without lifting. The tint goes at once, but the direction
    // stays and the time runs on: 0.1 s on the cell and 0.1 s beside it pass the normal threshold.
    Step({true, {540, 1500}}, 0.1f);
    EXPECT_EQ(input->GetStickDirection(), Stick::Left);
    EXPECT_EQ(DarkCell(), NoCell);
    EXPECT_TRUE(input->IsDirection());  // 0.2 s held in all
    Release();
    EXPECT_EQ(input->GetStickDirection(), Stick::Newtral);
    EXPECT_FALSE(input->IsDirection());
    EXPECT_EQ(DarkCell(), NoCell);
}

TEST_F(InputControllerTest, AShortPressTurnsAndALongerOneWalksInBothMoveModes) {
    struct Case {
        Mode mode;
        std::vector<float> frames;  // frame times of one continuous press
        bool walks;
    };
    // Frame times of one press add up. In normal mode 0.14 s still turns and 0.16 s walks; in fast
    // mode 0.08 s turns and 0.11 s walks. The press of 3 x 0.04 = 0.12 s lies between the two
    // thresholds and so tells the modes apart.
    const Case cases[] = {
        {Mode::Normal, {0.04f, 0.04f, 0.04f}, false},  // 0.12 s
        {Mode::Fast, {0.04f, 0.04f, 0.04f}, true},
        {Mode::Normal, {0.08f, 0.08f}, true},  // 0.16 s
        {Mode::Fast, {0.08f}, false},
        {Mode::Normal, {0.14f}, false},
        {Mode::Fast, {0.11f}, true},
    };
    BattleMainUIBridge* hud = MakeHud(Mode::Normal);
    for (const Case& c : cases) {
        hud->SetMoveMode(c.mode);
        // Sets the hold time back to zero; otherwise each press would go on from the one before.
        Release();
        for (float dt : c.frames) Step({true, On(Left)}, dt);
        EXPECT_EQ(input->IsDirection(), c.walks) << static_cast<int>(c.mode) << " " << c.frames.size();
        // Keys count the same way as the pointer.
        Release();
        for (float dt : c.frames) Step({false, {0, 0}, {KeyCode::A}}, dt);
        EXPECT_EQ(input->IsDirection(), c.walks) << "keys " << static_cast<int>(c.mode) << " " << c.frames.size();
    }
    // Without a HUD the normal threshold holds.
    platform::Object::Destroy(hud->gameObject());
    Release();
    for (float dt : {0.04f, 0.04f, 0.04f}) Step({true, On(Left)}, dt);
    EXPECT_FALSE(input->IsDirection());
}

TEST_F(InputControllerTest, ReleasingOnTheCentreSwitchesTheMoveModeOnlyWhenAClickIsPermitted) {
    struct Case {
        const char* name;
        bool permission;
        Cell releasedOn;
        Mode after;
    };
    const Case cases[] = {
        {"permitted", true, Center, Mode::Fast},
        {"enemy turn", false, Center, Mode::Normal},
        {"released off the centre", true, Up, Mode::Normal},
    };
    for (const Case& c : cases) {
        BattleMainUIBridge* hud = MakeHud(Mode::Normal);
        input->SetPermissionClick(c.permission);
        Step({true, On(c.releasedOn)});
        // The switch happens on release: the pointer goes up at the place where it was held, and
        // that place decides.
        Step({false, On(c.releasedOn)});
        EXPECT_EQ(hud->Mode(), c.after) << c.name;
        // A pointer resting on the centre switches nothing in later frames.
        Step({false, On(c.releasedOn)});
        EXPECT_EQ(hud->Mode(), c.after) << c.name;
        platform::Object::Destroy(hud->gameObject());
        Release();
    }
    // The click toggles, so from fast it leads back to normal.
    BattleMainUIBridge* hud = MakeHud(Mode::Fast);
    input->SetPermissionClick(true);
    Step({true, On(Center)});
    Step({false, On(Center)});
    EXPECT_EQ(hud->Mode(), Mode::Normal);
}

TEST_F(InputControllerTest, ALockForcesNoDirectionAndTheFrameAfterItIsSkipped) {
    MakeHud(Mode::Normal);
    // Both the key and the pointer are held, so the lock has to silence two sources. The pointer
    // rests at 0, 0, where a press starts no camera drag.
    const InputFrame holdLeft{true, {}, {KeyCode::A}};
    Step(holdLeft);
    ASSERT_EQ(input->GetStickDirection(), Stick::Left);
    ASSERT_EQ(DarkCell(), Left);

    for (bool gameLock : {false, true}) {
        if (gameLock)
            DialogManager::SetGameLock(true);
        else
            input->SetInputLock(true);
        // One query answers for both locks, whichever of the two was set.
        EXPECT_TRUE(input->InputLock());
        for (int i = 0; i < 3; ++i) {
            // The key stays down for 0.3 s in all, yet each locked frame reports neutral and
            // leaves the pad untinted.
            Step(holdLeft, 0.1f);
            EXPECT_EQ(input->GetStickDirection(), Stick::Newtral) << gameLock << " frame " << i;
            EXPECT_EQ(DarkCell(), NoCell);
        }
        DialogManager::SetGameLock(false);
        input->SetInputLock(false);
        // The first unlocked frame is ignored: no direction, no hold time.
        Step(holdLeft, 0.1f);
        EXPECT_EQ(input->GetStickDirection(), Stick::Newtral) << gameLock;
        // The key was never let go: from the second unlocked frame on, the input that is still
        // held counts again without a new press.
        Step(holdLeft, 0.1f);
        EXPECT_EQ(input->GetStickDirection(), Stick::Left) << gameLock;
        EXPECT_EQ(DarkCell(), Left);
    }
    // The game lock also refuses clicks; the controller's own lock does not.
    input->SetPermissionClick(true);
    input->SetInputLock(true);
    EXPECT_TRUE(input->PermissionClick());
    // The controller's own lock is still on here, so the game lock is what makes the difference.
    DialogManager::SetGameLock(true);
    EXPECT_FALSE(input->PermissionClick());
}

TEST_F(InputControllerTest, APressOnTheOpenMapDragsTheCamera) {
    // Another UI element that takes the pointer, away from the pad.
    platform::GameObject* button = AddImage("Button", nullptr, {0, 600}, {200, 100});
    const Vector2 onButton = platform::EventSystem::ScreenCenterOf(*UiFixture::Rect(button));

    // The first frame of a press only sets the starting point. The drag is the distance from there
    // in y: 1120 - 1000 = 120.
    Step({true, {540, 1000}});
    EXPECT_FALSE(MapCamera::DragMode());  // no distance yet
    Step({true, {540, 1120}});
    EXPECT_FLOAT_EQ(MapCamera::DragY(), 120.0f);
    // Over a UI element the camera holds the last distance.
    Step({true, onButton});
    EXPECT_FLOAT_EQ(MapCamera::DragY(), 120.0f);
    // Sliding onto the pad picks a direction and holds the camera too.
    Step({true, On(Up)});
    EXPECT_EQ(input->GetStickDirection(), Stick::Top);
    EXPECT_FLOAT_EQ(MapCamera::DragY(), 120.0f);
    // Lifting the finger ends the drag and puts the distance back to zero.
    Release();
    EXPECT_FALSE(MapCamera::DragMode());
    EXPECT_FLOAT_EQ(MapCamera::DragY(), 0.0f);

    struct Case {
        const char* name;
        Vector2 start;
    };
    // The place where a press begins decides for its whole length. Each row then slides to the
    // open map, and even that long way, up to 1500 units from y 0, must not become a drag.
    const Case noDrag[] = {
        {"a press on the pad", On(Down)},
        {"a press on the centre", On(Center)},
        {"a press on another UI element", onButton},
        {"a press at screen y 0", {540, 0}},
    };
    for (const Case& c : noDrag) {
        Step({true, c.start});
        Step({true, {540, 1500}});
        EXPECT_FALSE(MapCamera::DragMode()) << c.name;
        Release();
    }
}

// Several fingers at once, frame by frame as a touch screen reports them: the
// primary pointer is the first finger listed, held until it ends; the pinch
// of a desktop wheel lists fingers with no pointer held.
class InputControllerTouchTest : public InputControllerTest {
protected:
    enum Spot { OnLeft, OnUp, OnRight, OnDown, OnCenter, OnButton, OnMap };
    struct Finger {
        int id;
        Spot spot;
        platform::TouchPhase phase;
    };
    // One frame of fingers together with the direction and dark cells expected after it. The dark
    // cells are listed in rising Cell order, as DarkCells collects them. pointer is false for
    // fingers that come without a held pointer.
    struct TouchFrame {
        std::vector<Finger> fingers;
        Stick direction;
        std::vector<int> dark;
        bool pointer = true;
    };
    void SetUp() override {
        InputControllerTest::SetUp();
        // At x 300 and 160 wide, the button begins at 220, clear of the pad, whose right edge is
        // at 150. A finger on it therefore touches no cell.
        platform::GameObject* o = AddImage("Attack", nullptr, {300, -600}, {160, 160});
        o->AddComponent<platform::Button>()->onClick.AddListener([this] { ++clicks; });
        button = Rect(o);
    }
    Vector2 At(Spot spot) const {
        switch (spot) {
            case OnLeft: return On(Left);
            case OnUp: return On(Up);
            case OnRight: return On(Right);
            case OnDown: return On(Down);
            case OnCenter: return On(Center);
            case OnButton: return platform::EventSystem::ScreenCenterOf(*button);
            case OnMap: return {540, 1500};
        }
        return {};
    }
    // This overload hides the Step of the base fixture. Release still works because it is defined
    // there and calls the base version, which sends a frame without fingers.
    void Step(const TouchFrame& f, float dt) {
        platform::InputState s;
        for (const Finger& finger : f.fingers) s.touches.push_back({finger.id, At(finger.spot), finger.phase});
        if (!s.touches.empty()) {
            // The first finger listed doubles as the pointer, and it is up in the frame in which
            // that finger ends. The finger itself is still listed in that frame, so its release
            // can be seen.
            s.pointerPosition = s.touches.front().position;
            s.pointerHeld = f.pointer && s.touches.front().phase != platform::TouchPhase::Ended &&
                            s.touches.front().phase != platform::TouchPhase::Canceled;
        }
        platform::Input::SetState(s);
        platform::Headless::Step(dt);
    }
    std::vector<int> DarkCells() const {
        std::vector<int> dark;
        for (int i = 0; i < 9; ++i)
            if (images[i]->color == InputController::DarkColor()) dark.push_back(i);
        return dark;
    }

    platform::RectTransform* button = nullptr;
    int clicks = 0;
};

TEST_F(InputControllerTouchTest, FingersOnThePadAndOnButtonsAtOnce) {
    using P = platform::TouchPhase;
    struct Case {
        const char* name;
        std::vector<TouchFrame> frames;
        int clicks;
        bool walks;  // held long enough to step at the end (0.05 s frames, normal pad)
    };
    // Each frame lasts 0.05 s, so four frames on the pad make 0.2 s and walk, while two make 0.1 s
    // and only turn. Each finger counts for itself: a button tap neither breaks nor restarts the
    // pad's hold time, even if the tapping finger was listed first and the pointer then passes to
    // the other. Two fingers on the pad darken both cells and the last one listed steers; when it
    // ends, the direction falls back to the first.
    const Case cases[] = {
        {"the pad is held while a button is tapped",
         {{{{1, OnLeft, P::Began}}, Stick::Left, {Left}},
          {{{1, OnLeft, P::Stationary}, {2, OnButton, P::Began}}, Stick::Left, {Left}},
          {{{1, OnLeft, P::Stationary}, {2, OnButton, P::Ended}}, Stick::Left, {Left}},
          {{{1, OnLeft, P::Stationary}}, Stick::Left, {Left}}},
         1, true},
        {"two fingers on the pad: the later one in the list gives the direction",
         {{{{1, OnUp, P::Began}, {2, OnRight, P::Began}}, Stick::Right, {Up, Right}},
          {{{1, OnUp, P::Stationary}, {2, OnRight, P::Ended}}, Stick::Top, {Up}}},
         0, false},
        {"the pad finger lifts while the other rests on a button",
         {{{{1, OnLeft, P::Began}, {2, OnButton, P::Began}}, Stick::Left, {Left}},
          {{{1, OnLeft, P::Ended}, {2, OnButton, P::Stationary}}, Stick::Newtral, {}},
          {{{2, OnButton, P::Stationary}}, Stick::Newtral, {}},
          {{{2, OnButton, P::Ended}}, Stick::Newtral, {}}},
         1, false},
        {"the pad finger slides off while another finger is down",
         {{{{1, OnDown, P::Began}, {2, OnMap, P::Began}}, Stick::Bottom, {Down}},
          {{{1, OnMap, P::Moved}, {2, OnMap, P::Stationary}}, Stick::Bottom, {}},
          {{{1, OnMap, P::Stationary}, {2, OnMap, P::Stationary}}, Stick::Bottom, {}},
          {{{1, OnMap, P::Stationary}, {2, OnMap, P::Stationary}}, Stick::Bottom, {}}},
         0, true},
        {"the button finger lifts first and the pad keeps its hold time",
         {{{{2, OnButton, P::Began}, {1, OnLeft, P::Began}}, Stick::Left, {Left}},
          {{{2, OnButton, P::Ended}, {1, OnLeft, P::Stationary}}, Stick::Left, {Left}},
          {{{1, OnLeft, P::Stationary}}, Stick::Left, {Left}},
          {{{1, OnLeft, P::Stationary}}, Stick::Left, {Left}}},
         1, true},
        {"a desktop wheel's pinch over the pad is no press",
         {{{{100, OnLeft, P::Began}, {101, OnButton, P::Began}}, Stick::Newtral, {}, false},
          {{{100, OnLeft, P::Ended}, {101, OnButton, P::Ended}}, Stick::Newtral, {}, false}},
         0, false},
    };
    MakeHud(Mode::Normal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button lives as long as the test, so its counter is reset for every case.
        clicks = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Step(c.frames[i], 0.05f);
            EXPECT_EQ(input->GetStickDirection(), c.frames[i].direction) << "frame " << i;
            EXPECT_EQ(DarkCells(), c.frames[i].dark) << "frame " << i;
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(input->IsDirection(), c.walks);
        // Some cases end with fingers still down. They vanish here without an Ended phase, and the
        // controller must be neutral again before the next case starts.
        Release();
        Release();
        EXPECT_EQ(input->GetStickDirection(), Stick::Newtral);
    }
}

TEST_F(InputControllerTouchTest, ThePadFingerLiftingOnTheCentreSwitchesTheMoveModeWhenPermitted) {
    using P = platform::TouchPhase;
    for (const bool permitted : {true, false}) {
        SCOPED_TRACE(permitted);
        BattleMainUIBridge* hud = MakeHud(Mode::Normal);
        input->SetPermissionClick(permitted);
        // Step uses only the fingers and the pointer flag; the expected direction and cells in
        // these frames are not read, and the checks follow each call.
        Step({{{1, OnCenter, P::Began}, {2, OnButton, P::Began}}, Stick::Newtral, {}}, 0.05f);
        EXPECT_EQ(DarkCells(), std::vector<int>{Center});
        EXPECT_FALSE(input->NotControlInput()) << "the centre is held";
        EXPECT_EQ(input->LastButtonClick().Mode, InputController::ButtonClickMode::None)
            << "the last finger listed lies on no cell";
        // The centre finger lifts while another stays down, which must count like a single pointer
        // released there.
        Step({{{1, OnCenter, P::Ended}, {2, OnButton, P::Stationary}}, Stick::Newtral, {}}, 0.05f);
        EXPECT_EQ(hud->Mode(), permitted ? Mode::Fast : Mode::Normal);
        // The remaining finger is now first in the list and so becomes the pointer. Its release
        // lies on the button and not on the centre, so the mode must not toggle back.
        Step({{{2, OnButton, P::Ended}}, Stick::Newtral, {}}, 0.05f);
        EXPECT_EQ(hud->Mode(), permitted ? Mode::Fast : Mode::Normal) << "lifting the other finger switches nothing";
        // Each round makes its own HUD in normal mode, so the old one goes first and two empty
        // frames follow.
        platform::Object::Destroy(hud->gameObject());
        Release();
        Release();
    }
}

}  // namespace
