/*
 * Plays music and effects through SoundManager and checks which players exist, their clips and
 * their volume over time. The fixture supplies a small set of clips and a resident object with the
 * manager and the network data that holds the player's rank. A started sound is a root object with
 * a SoundBasic, so the tests count those roots and step frames to let loads, fades and clip ends
 * happen. Stopped music leaves its slot in the manager at once, while its player lives on until
 * the fade ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "game/core/SoundBasic.h"
#include "game/core/SoundManager.h"
#include "game/online/NetworkSystem.h"
#include "platform/asset/AudioClip.h"
#include "platform/object/World.h"
#include "support/KernelTest.h"

namespace {

class SoundManagerTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        // Only the clips added here exist, so a missing one can be told apart.
        assets.emplace();
        for (const char* path :
             {"Sound/Bgm/Title", "Sound/Bgm/Home1", "Sound/Bgm/Home2", "Sound/Bgm/Home3", "Sound/Bgm/Battle1",
              "Sound/Bgm/Battle2", "Sound/Bgm/Epilouge", "Sound/Bgm/Story"})
            AddClip(path, 60.0f);
        AddClip("Sound/Se/hit_s06", 0.5f);
        AddClip("Sound/Se/push64_b", 0.5f);
        AddClip("Sound/se/cursor09", 0.5f);
        // Even without load latency the tests run two frames between asking for music and looking
        // at its player.
        platform::Resources::SetAsyncLatency(0);
        auto resident = platform::Template::Parse("Resident", R"({"objects":[{"name":"Resident","components":[
            {"type":"ResourceSystem"},{"type":"SoundManager"},{"type":"NetworkSystem"}]}]})");
        ASSERT_TRUE(resident);
        resident->InstantiateAll(nullptr);
        manager = SoundManager::Instance();
        Frame();  // the manager starts: volume steps and catalogue
    }
    static void AddClip(const std::string& path, float length) {
        platform::Resources::Add(path, std::make_shared<platform::AudioClip>(path, length));
    }
    // Players already marked for destruction are left out, so a sound counts as gone from the
    // moment it is given up and not when its object is freed.
    static std::vector<SoundBasic*> Players() {
        std::vector<SoundBasic*> found;
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* p = root->GetComponent<SoundBasic>(); p && !root->IsDestroyPending())
                found.push_back(p);
        return found;
    }
    static void Seconds(float s) {
        // Converts seconds to frames at 60 a second; the added 0.5 rounds to the nearest, so 0.55
        // s is 33 frames and 0.05 s is 3.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Frame();
    }
    void TearDown() override {
        LaunchFixture::TearDown();
        // The clips' directory goes last, after the base fixture has torn down what may still use
        // it.
        assets.reset();
    }
    std::optional<testsupport::TempAssetDir> assets;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, GainSteps) {
    // Steps 0 to 4 are quarters of full volume; a step outside that range, such as 5 or -1, gives
    // full volume.
    const std::pair<int, float> cases[] = {{0, 0.0f}, {1, 0.25f}, {2, 0.5f}, {3, 0.75f},
                                           {4, 1.0f}, {5, 1.0f},  {-1, 1.0f}};
    for (const auto& [step, gain] : cases) EXPECT_EQ(SoundManager::CalcVolume(step), gain) << step;
}

TEST_F(SoundManagerTest, EffectsFollowTheStepTheLockAndTheCriticalLatch) {
    ASSERT_NE(manager->Database().CriticalSe, nullptr);
    EXPECT_EQ(manager->Database().ItemGet->Path(), "Sound/se/cursor09");
    // No clip was added for this effect, so its catalogue entry is null and the rest of the
    // catalogue still loads.
    EXPECT_EQ(manager->Database().SwingSe, nullptr);
    // Three calls within one frame make one player: the latch drops the repeats. Its volume of 0.5
    // is step 2, the level in force before any SetVolumeSe.
    manager->PlayCriticalSe();
    manager->PlayCriticalSe();
    manager->PlayCriticalSe();
    Frame();
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_FLOAT_EQ(Players()[0]->Audio()->volume(), 0.5f);
    // The effect ends with its clip and its player goes.
    Seconds(0.6f);
    EXPECT_TRUE(Players().empty());

    // At step 0 no player is created at all, rather than a silent one.
    manager->SetVolumeSe(0);
    manager->PlayCriticalSe();
    manager->PlayButtonSe();
    Frame();
    EXPECT_TRUE(Players().empty());
    manager->SetVolumeSe(5);
    manager->LockSe();
    manager->PlayButtonSe();
    EXPECT_TRUE(Players().empty());
    manager->UnlockSe();
    manager->PlayButtonSe();
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_FLOAT_EQ(Players()[0]->Audio()->volume(), 1.0f);
}

TEST_F(SoundManagerTest, TheTitleRestartsWhileTheOldOneFadesOut) {
    manager->PlayTitle();
    Frame();
    Frame();
    SoundBasic* first = manager->TitlePlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Audio()->loop());
    // StopAll starts the fade of the old title and PlayTitle makes a new player at once, so two
    // overlap until the fade is over.
    manager->StopAll();
    manager->PlayTitle();
    Frame();
    Frame();
    ASSERT_NE(manager->TitlePlayer(), nullptr);
    EXPECT_NE(manager->TitlePlayer(), first);
    EXPECT_EQ(Players().size(), 2u);
    // Volume 0.5 at speed 1: half a second.
    Seconds(0.55f);
    EXPECT_EQ(Players().size(), 1u);
}

TEST_F(SoundManagerTest, HomeMusicByRankMuteResumeAndVolume) {
    // Rank 1 plays Home2 further down; rank 3 has no track, so no player appears.
    NetworkSystem::Instance()->PlayerData.TerevanRank = 3;
    manager->PlaySequence();
    Frame();
    Frame();
    EXPECT_EQ(manager->SequencePlayer(), nullptr);

    NetworkSystem::Instance()->PlayerData.TerevanRank = 1;
    manager->PlaySequence();
    Frame();
    Frame();
    SoundBasic* home = manager->SequencePlayer();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Audio()->clip()->Path(), "Sound/Bgm/Home2");
    manager->MuteSequence();
    EXPECT_EQ(home->Audio()->volume(), 0.0f);
    // Muting sets the volume to 0 but keeps the player. After a second, longer than a fade-out
    // takes, it is still the same one, so resuming needs no new load.
    Seconds(1.0f);
    EXPECT_EQ(manager->SequencePlayer(), home);
    manager->ResumeSequence();
    // The volume climbs by about 0.6 a second: 0.3 after half a second, then 0.5 is reached after
    // some 0.83 s and held as the limit.
    Seconds(0.5f);
    EXPECT_NEAR(home->Audio()->volume(), 0.3f, 0.02f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(home->Audio()->volume(), 0.5f);

    manager->SetVolumeBgm(0);
    manager->SetVolumeSequence(0);
    // The manager lets go of the player at once, but its object fades first, hence the 0.6 s
    // before the count is 0. Raising the steps again starts the music without another
    // PlaySequence, at 3 * 0.25 = 0.75.
    EXPECT_EQ(manager->SequencePlayer(), nullptr);
    Seconds(0.6f);
    EXPECT_TRUE(Players().empty());
    manager->SetVolumeBgm(3);
    manager->SetVolumeSequence(3);
    Frame();
    Frame();
    ASSERT_NE(manager->SequencePlayer(), nullptr);
    EXPECT_FLOAT_EQ(manager->SequencePlayer()->Audio()->volume(), 0.75f);
}

TEST_F(SoundManagerTest, ALoopPointJumpsBackBeforeTheEnd) {
    manager->PlayEpilouge();
    Frame();
    Frame();
    SoundBasic* epilogue = Players().at(0);
    // The audio's own loop is off because this track returns to a point inside the clip and not to
    // its start.
    EXPECT_FALSE(epilogue->Audio()->loop());
    epilogue->Audio()->SetTime(59.85f);
    Frame();
    // One frame adds 1/60 s, 59.85 to 59.8667, still short of the loop point. Three more would
    // reach 59.9167, so the jump to about 32.7 comes before the clip's end at 60.
    EXPECT_NEAR(epilogue->Audio()->time(), 59.8667f, 0.002f);
    Seconds(0.05f);
    EXPECT_LT(epilogue->Audio()->time(), 33.0f);
    EXPECT_GE(epilogue->Audio()->time(), 32.682f);
    EXPECT_TRUE(epilogue->IsPlaying());
}

TEST_F(SoundManagerTest, ScenarioMusicStopsAndItsBlock) {
    manager->PlayBattle(DungeonJsonData::MapPattern::Ptn1);
    Frame();
    Frame();
    // Another pattern while the dungeon music plays does nothing.
    manager->PlayBattle(DungeonJsonData::MapPattern::Ptn2);
    Frame();
    Frame();
    ASSERT_EQ(Players().size(), 1u);
    EXPECT_EQ(manager->BattlePlayer()->Audio()->clip()->Path(), "Sound/Bgm/Battle1");
    // The battle music keeps playing to the end of the test, so its player is the base for the
    // later counts.
    const size_t battles = Players().size();

    // A stop while the track still loads does not block it.
    manager->PlayAdventure("Story", 1.0f);
    manager->StopAdventure();
    Frame();
    Frame();
    ASSERT_NE(manager->AdventurePlayer(), nullptr);
    // Stopping a track that is playing also blocks the next PlayAdventure: the call below yields
    // no player until ResetStopAdventure lifts the block.
    manager->StopAdventure();
    EXPECT_EQ(manager->AdventurePlayer(), nullptr);
    manager->PlayAdventure("Story", 1.0f);
    Frame();
    Frame();
    EXPECT_EQ(manager->AdventurePlayer(), nullptr);
    manager->ResetStopAdventure();
    manager->PlayAdventure("Story", 1.0f);
    Frame();
    Frame();
    EXPECT_NE(manager->AdventurePlayer(), nullptr);
    manager->KillAdventure();
    EXPECT_EQ(manager->AdventurePlayer(), nullptr);
    // The killed track goes at once, the stopped one once it has faded.
    Frame();
    // The extra player is the track stopped earlier. Only a few frames have passed since then,
    // fewer than its half second of fade takes.
    EXPECT_EQ(Players().size(), battles + 1);
    Seconds(0.6f);
    EXPECT_EQ(Players().size(), battles);
}

}  // namespace
