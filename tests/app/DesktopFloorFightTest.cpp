// The first story dungeon played offscreen by the scripted player, drawn every
// frame as a person sees it: the player stays in sight on every floor (no
// tree, wall or goal model in front of it hides it whole), the fight's damage
// numbers show as pictures, and no stand-in of missing art is drawn, on the
// floors and on the result screen with its page of finds. A frame of the
// fight, the least the player was seen and the result's pages are kept as
// pictures (in QM_SCREENSHOT_DIR when set).
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/hud/DamageEffectUIBridge.h"
#include "game/dungeon/engine/hud/ResultUIBridge.h"
#include "game/items/screens/ItemBringBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/SeqGame.h"
#include "game/online/NetworkSystem.h"
#include "platform/backend/sdl/SdlChannelMixer.h"
#include "platform/codec/PngWriter.h"
#include "platform/object/FrameLoop.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/MissingArt.h"
#include "support/ScriptedPlayer.h"
#include "support/ScriptedRandom.h"

namespace {

class FloorFightTest : public DesktopScreensFixture {
protected:
    static SeqGame* Run() {
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* found = root->GetComponent<SeqGame>(); found && !root->IsDestroyPending()) return found;
        return nullptr;
    }
    // The figure's models; its weapon apart, which shows in a swing when all else is hidden.
    static void Collect(platform::GameObject* object, std::vector<platform::Component*>& renderers) {
        if (object->Name() == "Weapon") return;
        for (auto* r : object->GetComponents<platform::MeshRenderer>())
            if (r->enabled()) renderers.push_back(r);
        for (auto* r : object->GetComponents<platform::SpriteRenderer>())
            if (r->enabled()) renderers.push_back(r);
        for (platform::GameObject* child : object->Children()) Collect(child, renderers);
    }
    // Pixels of the frame that change when the object's models are left out:
    // the part of it a player sees. The frame drawn is kept in `seen`.
    int VisiblePixels(platform::GameObject* object, std::optional<platform::SdlPixels>& seen) {
        std::vector<platform::Component*> renderers;
        Collect(object, renderers);
        const auto with = backend.DrawStill();
        for (const std::string& path : backend.PlaceholdersDrawn())
            if (std::find(placeholders.begin(), placeholders.end(), path) == placeholders.end())
                placeholders.push_back(path);
        for (auto* r : renderers) r->SetEnabled(false);
        const auto without = backend.DrawStill();
        for (auto* r : renderers) r->SetEnabled(true);
        seen = with;
        if (!with || !without) return -1;
        int n = 0;
        for (size_t i = 0; i + 3 < with->rgba.size(); i += 4)
            if (with->rgba[i] != without->rgba[i] || with->rgba[i + 1] != without->rgba[i + 1] ||
                with->rgba[i + 2] != without->rgba[i + 2])
                ++n;
        return n;
    }
    std::vector<std::string> placeholders;

    static bool HasDamageNumber() {
        for (platform::GameObject* root : platform::World::Roots())
            if (Find(root)) return true;
        return false;
    }
    static bool Find(platform::GameObject* object) {
        if (!object->ActiveInHierarchy()) return false;
        if (auto* number = object->GetComponent<DamageEffectUIBridge>(); number && !number->Digits().empty())
            return true;
        for (platform::GameObject* child : object->Children())
            if (Find(child)) return true;
        return false;
    }
};

TEST_F(FloorFightTest, ThePlayerStaysInSightAndTheFightShowsItsNumbersToTheResult) {
    testsupport::ScopedRandom random{20261228u};
    ASSERT_TRUE(platform::SceneManager::LoadScene(SceneDef::Init));
    for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != SceneDef::Logo; ++i)
        ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    for (int i = 0; i < 45; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    MasterData* master = MasterData::Instance();
    ASSERT_TRUE(master->IsInitialized());
    NetworkSystem* network = NetworkSystem::Instance();
    network->AccountData().SetLocalLoginData();
    network->AccountData().SetName("ディジ");
    LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = true;
    GameEngine::SettingData setting;
    setting.DungeonData = master->DungeonDatabase().Dungeons().front();
    ASSERT_TRUE(SequenceManager::Instance()->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting));

    // Undrawn but for the looks: the software renderer is slow at this size.
    backend.SetDrawFrames(false);
    platform::AudioMixer::ClearPlayed();
    testsupport::ScriptedPlayer::Policy policy;
    policy.ConfirmResult = false;
    testsupport::ScriptedPlayer player(policy);
    std::optional<platform::SdlPixels> leastSeen;
    const float frameTime = player.FrameTime();
    bool shot = false;
    int checked = 0, fewest = 1 << 30, fewestAt = -1, floorsSeen = 0, lastFloor = -1;
    std::ostringstream where;
    for (int frame = 0; frame < 9000; ++frame) {
        SeqGame* run = Run();
        GameEngine* engine = run ? run->Engine() : nullptr;
        if (run && run->ResultUI()) break;
        platform::Input::SetState(player.NextInput());
        platform::FrameLoop::RunFrame(frameTime);
        backend.Mixer().Update();
        if (!engine || engine->CurrentState() != GameEngine::State::GameMain || engine->IsGoal ||
            engine->PlayerDeath() || testsupport::ScriptedPlayer::OpenDialog() || SequenceManager::Instance()->IsFade())
            continue;
        PlayerObject* hero = testsupport::ScriptedPlayer::Player();
        if (!hero) continue;
        if (engine->FloorNo() != lastFloor) lastFloor = engine->FloorNo(), ++floorsSeen;
        if (!shot && HasDamageNumber()) {
            const platform::SdlPixels& f = Shot("floor_fight_jp.png");
            EXPECT_EQ(f.width, 720);
            EXPECT_EQ(backend.PlaceholdersDrawn(), std::vector<std::string>{}) << "stand-ins on the floor";
            shot = true;
        }
        if (frame % 12 != 0) continue;
        std::optional<platform::SdlPixels> drawn;
        const int seen = VisiblePixels(hero->gameObject(), drawn);
        ++checked;
        if (seen < fewest) {
            leastSeen = std::move(drawn);
            fewest = seen, fewestAt = frame;
            where.str("");
            where << "floor " << engine->FloorNo() << " cell " << hero->X << "," << hero->Y;
        }
    }
    backend.SetDrawFrames(true);
    // The run's result and the page of what was found.
    auto* result = platform::FindObjectOfType<ResultUIBridge>();
    ASSERT_NE(result, nullptr) << "the run ended on its result screen";
    for (int i = 0; i < 600; ++i) {
        if (result->ItemBring() && result->ItemBring()->CurrentState() == ItemBringBridge::State::MainUpdate) break;
        ASSERT_TRUE(backend.Step(frameTime));
    }
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(backend.Step(frameTime));
    Shot("floor_run_result_jp.png");
    EXPECT_EQ(backend.PlaceholdersDrawn(), std::vector<std::string>{});
    ASSERT_NE(result->ItemBagBtn(), nullptr);
    result->ItemBagBtn()->onClick.Invoke();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(backend.Step(frameTime));
    Shot("floor_run_result_items_jp.png");
    EXPECT_EQ(backend.PlaceholdersDrawn(), std::vector<std::string>{});
    if (leastSeen) {
        EXPECT_TRUE(platform::PngWriter::WriteFile(shots + "/floor_player_least_seen.png", leastSeen->rgba.data(),
                                                   leastSeen->width, leastSeen->height, 4));
    }
    EXPECT_TRUE(shot) << "the fight showed a damage number";
    EXPECT_EQ(placeholders, std::vector<std::string>{}) << "stand-ins of missing art drawn on the floors";
    EXPECT_EQ(testsupport::SoundsWithoutFile(platform::AudioMixer::Played()), std::vector<std::string>{});
    for (const std::string& path : platform::AudioMixer::Played()) std::printf("played: %s\n", path.c_str());
    EXPECT_GT(floorsSeen, 1);
    EXPECT_GT(checked, 0);
    EXPECT_GT(fewest, 0) << "the player hidden at frame " << fewestAt << ", " << where.str();
    std::printf("player pixels in sight: at least %d over %d looks on %d floors\n", fewest, checked, floorsSeen);
}

}  // namespace
