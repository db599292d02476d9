// The companion beside the player: its bobbing, how far it leans toward what
// it points at, the switch to the goal (with the goal's flare only the first
// time) and back to the enemies once the floor is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/core/ResourceSystem.h"
#include "game/data/DungeonJsonData.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/enemies/EnemyObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/objects/GoalObject.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/effects/VuzeEffectBridge.h"
#include "platform/asset/Resources.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

// Each test starts with a loaded player at cell (2, 2) whose companion effect already exists, so
// the tests can read its target straight away.
class Companion : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // With no load delay the callback below runs inside Instantiate, which the check right
        // after it relies on, as no frame is stepped between them.
        platform::Resources::SetAsyncLatency(0);
        platform::GameObject::Create("Loader")->AddComponent<ResourceSystem>();
        dungeon.InitPlayerHp = 50;
        PlayerObject::Instantiate(&dungeon, [this](PlayerObject* p) { player = p; });
        ASSERT_NE(player, nullptr);
        player->SetPosition(2, 2);
        engine.SetPlayer(player);
        // The effect arrives separately from the player, so frames are stepped until it is there,
        // five at most.
        for (int i = 0; i < 5 && !player->VuzeEffect(); ++i) platform::Headless::Step();
        ASSERT_NE(player->VuzeEffect(), nullptr);
    }
    void TearDown() override {
        // The engine only points at the player, so it lets go before the base fixture takes the
        // scene down.
        engine.SetPlayer(nullptr);
        UiFixture::TearDown();
    }
    // Looks at root objects only and skips those already waiting to be destroyed, so a finished
    // flare is not counted.
    static std::vector<DiscoverWarpEffectBridge*> Flares() {
        std::vector<DiscoverWarpEffectBridge*> found;
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* f = root->GetComponent<DiscoverWarpEffectBridge>(); f && !root->IsDestroyPending())
                found.push_back(f);
        return found;
    }
    // The scene advances first, then the player computes its companion target from the new time.
    void Frame() {
        platform::Headless::Step(1.0f / 60.0f);
        player->Execute(&engine);
    }

    DungeonJsonData dungeon;
    GameEngine engine;
    PlayerObject* player = nullptr;
};

}  // namespace

TEST_F(Companion, ItBobsAboutTwoAboveThePlayerWithAPeriodOfAboutThreeAndAHalfSeconds) {
    float low = 10.0f, high = -10.0f;
    // An angular speed of 1.8 per second gives a period of about 3.49 s, or 209 whole frames at 60
    // a second.
    const int period = static_cast<int>(std::lround(2.0f * 3.14159265f / 1.8f * 60.0f));
    std::vector<float> heights;
    // Two periods are enough to meet both extremes and to have a sample one full period after the
    // tenth.
    for (int i = 0; i < period * 2; ++i) {
        Frame();
        heights.push_back(player->VuzeTarget().y);
        low = std::min(low, heights.back());
        high = std::max(high, heights.back());
    }
    const platform::Vector3 p = player->GetPosition();
    EXPECT_NEAR(low, p.y + 2.0f - 0.15f, 0.002f);
    EXPECT_NEAR(high, p.y + 2.0f + 0.15f, 0.002f);
    // Rounding the period drops about 0.44 of a frame. At the fastest point the height moves
    // 0.0045 a frame, so the error stays near 0.002, inside the tolerance.
    EXPECT_NEAR(heights[static_cast<size_t>(period) + 10], heights[10], 0.003f) << "one period later";
    // With nothing to point at, the target rests half a unit to the right of the player and half a
    // unit back.
    EXPECT_FLOAT_EQ(player->VuzeTarget().x, p.x + 0.5f);
    EXPECT_FLOAT_EQ(player->VuzeTarget().z, p.z - 0.5f);
    // The glow itself eases a tenth of the way a frame toward the target.
    EXPECT_LT(std::abs(player->VuzeEffect()->transform()->Position().x - (p.x + 0.5f)), 0.01f);
}

// All the offsets are 3 long, so only the direction can change the lean. The sideways 2.0 is the
// middle of 0.8 and 3.2.
TEST_F(Companion, ItLeansShortAheadLongBehindAndInBetweenToTheSide) {
    struct Case {
        const char* Name;
        platform::Vector3 Offset;
        float Length;
    };
    const Case cases[] = {
        {"straight ahead", {0.0f, 0.0f, 3.0f}, 0.8f},
        {"straight behind", {0.0f, 0.0f, -3.0f}, 3.2f},
        {"to the side", {3.0f, 0.0f, 0.0f}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const platform::Vector3 p = player->GetPosition();
        player->SetOpenGoal(&engine, p + c.Offset, platform::Color::White());
        Frame();
        // Dividing by the length leaves the direction alone: straight ahead, z becomes 3 / 3 *
        // 0.8, not 3.
        const float length = std::sqrt(c.Offset.x * c.Offset.x + c.Offset.z * c.Offset.z);
        EXPECT_NEAR(player->VuzeTarget().x, p.x + c.Offset.x / length * c.Length, 1e-4f);
        EXPECT_NEAR(player->VuzeTarget().z, p.z + c.Offset.z / length * c.Length, 1e-4f);
        EXPECT_NEAR(player->VuzeTarget().y, p.y + 2.0f, 0.15f);
        // Closing the goal clears it before the next row opens another.
        player->SetCloseGoal();
    }
}

TEST_F(Companion, TheGoalComingIntoViewPointsItThereAndFlaresOnlyTheFirstTime) {
    GoalObject* goal = nullptr;
    GoalObject::Instantiate(0, [&goal](GoalObject* g) { goal = g; });
    for (int i = 0; i < 5 && goal == nullptr; ++i) platform::Headless::Step();
    ASSERT_NE(goal, nullptr);
    goal->SetPosition(6, 4);  // 4 cells along x, 2 along z
    goal->SetColor(platform::Color(0.2f, 0.6f, 1.0f, 1.0f));
    // An enemy is about: the goal still wins once it is known.
    auto* enemy = platform::GameObject::Create("Enemy")->AddComponent<EnemyObject>();
    engine.CharacterManager().Add(enemy);

    goal->SetVisible(&engine);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(player->GetVuzeMode(), PlayerObject::VuzeMode::Goal);
    EXPECT_TRUE(player->VuzeEffect()->IsGoal());
    std::vector<DiscoverWarpEffectBridge*> flares = Flares();
    ASSERT_EQ(flares.size(), 1u);
    const platform::Vector3 cell = BasicObject::CalcPosition(2, 2), at = BasicObject::CalcPosition(6, 4);
    // The longer axis sets the size: the goal is 4 units off along x and 2 along z, so the scale
    // is 3 * 4 + 35 = 47.
    EXPECT_FLOAT_EQ(flares[0]->Scale(), 3.0f * std::max(at.x - cell.x, at.z - cell.z) + 35.0f);
    EXPECT_NEAR(flares[0]->transform()->Position().y, at.y + 0.02f, 1e-5f);

    goal->SetVisible(&engine);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Flares().size(), 1u) << "a goal seen again does not flare again";

    // The next floor: the companion forgets the goal and turns to the enemy.
    player->SetCloseGoal();
    // The effect drops its goal look at once, but the mode turns to the enemy only when the player
    // next executes.
    EXPECT_FALSE(player->VuzeEffect()->IsGoal());
    Frame();
    EXPECT_EQ(player->GetVuzeMode(), PlayerObject::VuzeMode::Enemy);
}
