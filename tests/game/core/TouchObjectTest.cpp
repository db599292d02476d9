/*
 * Replays scripted touch frames on an image that carries a TouchObject and counts which callbacks
 * fire. Run plays a table of held, offset and time steps through the fixture's Frame, with the
 * raycast target on or, for the polling cases, off. The last test holds both input routes against
 * the lock: raycast clicks pass through it, while enter and leave are expected once it is off and
 * polling is on.
 */
#include "game/core/TouchObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../platform/ui/UiFixture.h"

namespace {

using platform::Vector2;

class TouchObjectTest : public UiFixture {
protected:
    struct Step {
        bool held;
        Vector2 offset;  // from the image centre
        float dt;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks, longPresses;
        bool polling = false;
    };
    // SetUp and TearDown are called here on top of the calls gtest makes around the test body, so
    // the fixture has to bear being set up repeatedly.
    void Run(const Case& c) {
        SetUp();
        platform::GameObject* o = AddImage("Icon", nullptr, {0, 0}, {10, 10});
        auto* touch = o->AddComponent<TouchObject>();
        int clicks = 0, longs = 0;
        touch->SetEvents([&] { ++clicks; }, [&] { ++longs; });
        touch->SetRaycastTarget(!c.polling);
        // The image reaches 5 units from this point, so an offset of 8 is outside it but still
        // within the 10 unit limit.
        Vector2 centre{540, 960};
        for (const auto& s : c.steps) Frame(s.held, centre + s.offset, s.dt);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(longs, c.longPresses) << c.name;
        TearDown();
    }
};

TEST_F(TouchObjectTest, ClickLongPressCancelAndReleaseOutside) {
    const float f = 0.125f;  // exact in binary, so 4 frames make exactly 0.5 s
    const Case cases[] = {
        {"click", {{true, {0, 0}, f}, {false, {0, 0}, f}}, 1, 0},
        {"held exactly 0.5 s then released: a click, no long press",
         {{true, {0, 0}, f}, {true, {0, 0}, f}, {true, {0, 0}, f}, {true, {0, 0}, f}, {false, {0, 0}, f}}, 1, 0},
        {"long press after more than 0.5 s, no click on release",
         {{true, {0, 0}, f}, {true, {0, 0}, f}, {true, {0, 0}, f}, {true, {0, 0}, f}, {true, {0, 0}, f},
          {false, {0, 0}, f}},
         0, 1},
        {"moved 11 units: cancelled", {{true, {0, 0}, f}, {true, {11, 0}, f}, {false, {11, 0}, f}}, 0, 0},
        {"moved 9 units and back: a click",
         {{true, {0, 0}, f}, {true, {9, 0}, f}, {true, {0, 0}, f}, {false, {0, 0}, f}}, 1, 0},
        {"released outside the image within 10 units: a click", {{true, {0, 0}, f}, {false, {8, 0}, f}}, 1, 0},
        {"polling: released outside the image is no release", {{true, {0, 0}, f}, {false, {8, 0}, f}}, 0, 0, true},
        {"polling: click", {{true, {0, 0}, f}, {false, {0, 0}, f}}, 1, 0, true},
    };
    for (const auto& c : cases) Run(c);
}

TEST_F(TouchObjectTest, LockStopsPollingButNotTheEventHooks) {
    platform::GameObject* o = AddImage("Icon", nullptr, {0, 0}, {100, 100});
    auto* touch = o->AddComponent<TouchObject>();
    int clicks = 0, leaves = 0, enters = 0;
    touch->SetEvents([&] { ++clicks; }, nullptr);
    touch->SetEvents2([&] { ++enters; }, [&] { ++leaves; }, nullptr, nullptr);
    touch->SetLock(true);
    Frame(true, {540, 960});
    Frame(true, {540 + 5, 960});
    Frame(false, {540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(leaves, 0);

    touch->SetLock(false);
    touch->SetRaycastTarget(false);
    Frame(true, {540, 960});
    // The image reaches 50 units from its centre, so 40 is still inside: the leave comes from the
    // distance moved, not from crossing the edge.
    Frame(true, {540 + 40, 960});  // more than 10 units: reported as leave
    Frame(false, {540 + 40, 960});
    // Still the one click from the locked half: the release after moving 40 units adds none.
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(enters, 1);
    EXPECT_GE(leaves, 1);
}

}  // namespace
