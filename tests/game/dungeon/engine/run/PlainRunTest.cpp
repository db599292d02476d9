// The shipped story dungeons played as a new player plays them: the shortest
// way to each goal, a swing at whatever stands beside or in the way, a heal
// below half life, only the finds lying on the way. Over a spread of seeds
// the first dungeon is cleared nearly always and the second most of the time;
// a player who never fights back and never heals still dies.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "game/dungeon/engine/run/GameEngine.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using testsupport::GameLaunch;
using testsupport::ScriptedPlayer;

constexpr int RunFrames = 60000;
constexpr uint32_t FirstSeed = 9001u;
constexpr int Seeds = 20;

ScriptedPlayer::Policy Plain() {
    ScriptedPlayer::Policy policy;
    policy.Plain = true;
    policy.HealBelow = 0.5f;
    return policy;
}

// Walks past the enemies to each goal, never fights back, never heals and
// turns down every revival.
ScriptedPlayer::Policy Reckless() {
    ScriptedPlayer::Policy policy;
    policy.Attack = false;
    policy.PickUp = false;
    policy.HealBelow = 0.0f;
    policy.Answers = {{"NextFloor", true}, {"DavevaTitle", false}, {"ContinueTitle", false}, {"MemoryTitle", false}};
    return policy;
}

struct Outcome {
    int Cleared = 0;
    int Died = 0;
    // The last lines of each run that was not cleared, for the failure message.
    std::string Losses;
};

class PlainRun : public ::testing::Test {
protected:
    Outcome PlaySeeds(int dungeonIndex, const ScriptedPlayer::Policy& policy) {
        Outcome outcome;
        for (int i = 0; i < Seeds; ++i) {
            const uint32_t seed = FirstSeed + static_cast<uint32_t>(i);
            testsupport::ScopedRandom random{seed};
            if (!launch.ToTitle()) {
                ADD_FAILURE() << "no title for seed " << seed;
                continue;
            }
            auto dungeon = GameLaunch::StoryDungeon(dungeonIndex);
            if (!dungeon || !GameLaunch::StartRun(dungeon)) {
                ADD_FAILURE() << "no run for seed " << seed;
                continue;
            }
            ScriptedPlayer player(policy);
            const std::string left = player.PlayToLeave(RunFrames);
            GameEngine* engine = ScriptedPlayer::Engine();
            const bool death = engine == nullptr || engine->IsDeath;
            const bool cleared = engine != nullptr && !engine->IsDeath && !left.empty();
            outcome.Cleared += cleared ? 1 : 0;
            outcome.Died += death ? 1 : 0;
            if (!cleared) {
                const auto& events = player.Events();
                outcome.Losses += "seed " + std::to_string(seed) + ": " + player.FinalState() + "\n";
                for (size_t e = events.size() > 4 ? events.size() - 4 : 0; e < events.size(); ++e)
                    outcome.Losses += "  " + events[e] + "\n";
            }
            for (int f = 0; f < 10; ++f) GameLaunch::Step();
        }
        std::cout << "[ outcome  ] story dungeon " << dungeonIndex + 1 << ": cleared " << outcome.Cleared
                  << ", died " << outcome.Died << " of " << Seeds << " seeds\n";
        return outcome;
    }

    GameLaunch launch;
};

TEST_F(PlainRun, ANewPlayerClearsTheFirstStoryDungeon) {
    const Outcome outcome = PlaySeeds(0, Plain());
    EXPECT_GE(outcome.Cleared, 15) << outcome.Losses;
}

TEST_F(PlainRun, ANewPlayerClearsTheSecondStoryDungeonMostOfTheTime) {
    const Outcome outcome = PlaySeeds(1, Plain());
    EXPECT_GE(outcome.Cleared, 10) << outcome.Losses;
}

TEST_F(PlainRun, APlayerWhoNeverFightsBackNorHealsStillDies) {
    const Outcome outcome = PlaySeeds(0, Reckless());
    EXPECT_GE(outcome.Died, Seeds / 2) << "the first dungeon is no walk past its monsters";
}

}  // namespace
