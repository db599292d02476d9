// A run with its resource loader: the engine builds the HUD and the scenario
// layer the way the scenario layer expects, and hands each floor's script to
// it; the player stands on screen and feeds the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/DialogManager.h"
#include "game/core/ResourceSystem.h"
#include "game/data/ColorCalc.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/core/DialogUIBridge.h"
#include "game/data/UseJsonData.h"
#include "game/dungeon/engine/characters/CharacterAttackAct.h"
#include "game/dungeon/engine/objects/GoalObject.h"
#include "game/dungeon/engine/objects/ItemManager.h"
#include "game/dungeon/map/MapPlace.h"
#include "game/items/model/UseItem.h"
#include "platform/object/World.h"
#include "game/dungeon/engine/characters/CharacterModelBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/effects/VuzeEffectBridge.h"
#include "game/dungeon/engine/effects/SkillCutinBridge.h"
#include "game/scenario/AdventureScreen.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/render/Camera.h"
#include "game/scenario/MessageWindow.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/dungeon/map/MapTestUtil.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// The floor carries only the name of its script. The text is looked up among the resources, where
// AddScript puts it.
std::shared_ptr<DungeonJsonData> OneFloorDungeon(std::string script) {
    auto floor = std::make_shared<FloorJsonData>();
    floor->FloorScript = std::move(script);
    maptest::Arrange a;
    a.Width = a.Height = 16;
    floor->Arranges.push_back(maptest::MakeArrange(a));
    auto dungeon = std::make_shared<DungeonJsonData>();
    dungeon->Id = 4;
    dungeon->InitPlayerHp = 30;
    dungeon->InitPlayerColor = {10, 20, 30};
    dungeon->Floors.push_back(floor);
    return dungeon;
}

// The path is the prefix of the scenario layer plus the plain name, so a floor record can name the
// script without it.
void AddScript(const std::string& name, const std::string& text) {
    const std::string path = std::string(AdventureSystem::ScriptPath) + name;
    platform::Resources::Add(path,
                             std::make_shared<platform::TextAsset>(path, std::vector<uint8_t>(text.begin(), text.end())));
}

class GameEngineScenario : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The lock is static and outlives a test, so it is cleared here as well as in TearDown. A
        // lock left by another test would otherwise carry over into this one.
        DialogManager::SetGameLock(false);
        platform::GameObject* services = platform::GameObject::Create("Services");
        services->AddComponent<ResourceSystem>();
        input = services->AddComponent<InputController>();
    }
    void TearDown() override {
        // The engine goes first, while the world and the UI objects it refers to still exist.
        engine.reset();
        DialogManager::SetGameLock(false);
        UiFixture::TearDown();
    }
    // The world steps before the engine here, and the step itself brings the time forward. Objects
    // created by the engine in one frame therefore get their first world step in the next.
    void Frame() {
        platform::Headless::Step(1.0f / 60.0f);
        engine->Update();
    }
    // Runs until the state is reached; false when it never came.
    bool RunUntil(GameEngine::State state, int frames = 600) {
        // A state that is already reached returns true without running a frame. At 60 frames a
        // second the default limit is ten seconds.
        for (int i = 0; i < frames && engine->CurrentState() != state; ++i) Frame();
        return engine->CurrentState() == state;
    }
    void Start(const std::string& script) {
        engine = std::make_unique<GameEngine>();
        engine->Init({OneFloorDungeon(script), false, false});
    }

    testsupport::ScopedRandom random{5u};
    InputController* input = nullptr;
    std::unique_ptr<GameEngine> engine;
};

}  // namespace

TEST_F(GameEngineScenario, TheSetUpBuildsTheHudAndTheScenarioLayerOnItsMessageWindow) {
    Start("");
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain));
    ASSERT_NE(engine->BattleMainUI(), nullptr);
    ASSERT_NE(engine->AdventureSystem(), nullptr);
    EXPECT_TRUE(engine->AdventureSystem()->IsSetup());
    EXPECT_FALSE(input->InputLock());
    // The log goes to the HUD's message window under the run's turn count.
    MessageWindow* window = engine->BattleMainUI()->_window.get();
    ASSERT_NE(window, nullptr);
    // The message call takes the turn system by pointer, so the count is set first. The log line
    // compared below holds only the filled-in text.
    engine->TurnSystem().UseTurnCount = 3;
    engine->AdventureSystem()->AddGameMessage(false, &engine->TurnSystem(), "{0} found {1}", {"Mina", "a key"});
    ASSERT_FALSE(window->GetBacklog().Logs().empty());
    EXPECT_EQ(window->GetBacklog().Logs().back(), "Mina found a key");
}

TEST_F(GameEngineScenario, AMissingOrEmptyFloorScriptPlaysAsNone) {
    AddScript("Engine_Empty", "");
    // One name has no resource at all and the other has one with no text. Neither may hold the
    // engine in AdventureStart, which is why 30 frames must be enough to reach play.
    for (const std::string name : {"no_such_script", "Engine_Empty"}) {
        Start(name);
        ASSERT_TRUE(RunUntil(GameEngine::State::AdventureStart)) << name;
        ASSERT_TRUE(RunUntil(GameEngine::State::GameMain, 30)) << name;
        EXPECT_FALSE(input->InputLock()) << name;
        // None tells a floor that played nothing from one whose script has ended, which reports
        // Game.
        EXPECT_EQ(engine->AdventureSystem()->PartType(), AdventureSystem::AdvPartType::None) << name;
        engine.reset();
        // The step lets pending destroys take effect, so the next engine starts without the
        // objects of this one.
        platform::Headless::Step();
    }
}

TEST_F(GameEngineScenario, AFloorScriptHoldsThePlayUntilItEnds) {
    AddScript("Engine_Tilt", "Tilt\n");
    Start("Engine_Tilt");
    ASSERT_TRUE(RunUntil(GameEngine::State::AdventureStart));
    // Without a script the engine would move on to play within a few frames, so still being in
    // AdventureStart after these shows that the script holds it.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(engine->CurrentState(), GameEngine::State::AdventureStart);
    EXPECT_EQ(engine->AdventureSystem()->PartType(), AdventureSystem::AdvPartType::Adventure);
    EXPECT_TRUE(input->InputLock());
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain, 300));
    EXPECT_EQ(engine->AdventureSystem()->PartType(), AdventureSystem::AdvPartType::Game);
    EXPECT_FALSE(input->InputLock());
}

TEST_F(GameEngineScenario, ThePlayerStandsWithModelShadowAndCompanionAndFeedsTheHud) {
    Start("");
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain));
    // A few frames in play let the model and the HUD take their first values before they are read.
    for (int i = 0; i < 3; ++i) Frame();
    PlayerObject* player = engine->Player();
    ASSERT_NE(player, nullptr);
    CharacterModelBridge* model = player->ModelBridge();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform()->Parent(), player->transform());
    EXPECT_EQ(model->ShaderName(), "Custom/ConstantShaderNonMask") << "the fog never hides the player";
    // Body in the status colour; no weapon or armour is black through their formulas.
    const ColorRGB start{10.0f, 20.0f, 30.0f}, black{0.0f, 0.0f, 0.0f};
    // The three parts go through three different formulas: body, weapon and armour. The expected
    // colours are computed with the same functions, so the test fixes which formula a part uses
    // and not the resulting numbers.
    EXPECT_EQ(model->GetColor(), ColorCalc::CalcGameColorConvertColor(start));
    EXPECT_EQ(model->WeaponColor(), ColorCalc::CalcWeaponColor(black).ConvertColor());
    EXPECT_EQ(model->ArmorColor(), ColorCalc::CalcGameColor(black).ConvertColor());

    platform::GameObject* shadow = player->Shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->transform()->Parent(), player->transform());
    // The small height keeps the flat shadow just above the player's origin.
    EXPECT_FLOAT_EQ(shadow->transform()->LocalPosition().y, 0.01f);
    auto* flat = shadow->GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(flat->color.a, PlayerObject::ShadowOpacity);
    EXPECT_EQ(flat->maskInteraction, platform::SpriteMaskInteraction::None);

    BattleMainUIBridge* hud = engine->BattleMainUI();
    ASSERT_NE(hud, nullptr);
    // The values follow from the dungeon record: 30 life, and 30 for the third colour, as the
    // status gauges are indexed red, green, blue from 0.
    EXPECT_EQ(hud->LifeGauge().TgtValue, 30);
    EXPECT_EQ(hud->LifeGauge().NowValue, 30) << "the first gauge is set at once";
    EXPECT_EQ(hud->StatusGauge(2).TgtValue, 30);
    // The parameters are written directly, with no call to the HUD or the model. One frame has to
    // be enough for the player to notice the change and pass it on.
    player->Param->Life = 12;
    player->Param->Status() = ColorRGB(40.0f, 20.0f, 30.0f);
    Frame();
    EXPECT_EQ(hud->LifeGauge().TgtValue, 12);
    EXPECT_EQ(hud->StatusGauge(0).TgtValue, 40);
    EXPECT_EQ(model->GetColor(), ColorCalc::CalcGameColorConvertColor(player->Param->Status()));
    // The model is recoloured on a change only.
    model->SetColor(platform::Color::White());
    Frame();
    EXPECT_EQ(model->GetColor(), platform::Color::White());

    // The companion's glow follows the player's mode (the goal may already be in view).
    VuzeEffectBridge* vuze = player->VuzeEffect();
    ASSERT_NE(vuze, nullptr);
    // The mode is compared and not assumed, because the place of the goal depends on the generated
    // floor.
    EXPECT_EQ(vuze->IsGoal(), player->GetVuzeMode() != PlayerObject::VuzeMode::Normal);
}

// A sweeping skill that speaks for the whole attack: its line once, however
// it meets the player.
TEST_F(GameEngineScenario, AOneLineSkillThatHitsThePlayerIsLoggedOnce) {
    Start("");
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain));
    PlayerObject* player = engine->Player();
    ASSERT_NE(player, nullptr);
    auto param = std::make_shared<CharacterParam>();
    param->Name = "Keeper";
    param->Status() = ColorRGB{40, 40, 40};
    auto* keeper = platform::GameObject::Create("Keeper")->AddComponent<CharacterObject>();
    keeper->Type = CharacterObject::CharacterType::Enemy;
    keeper->Param = param;
    // The attacker stands one cell to the right of the player, which fits the direction Left given
    // to the attack below.
    keeper->SetPosition(player->X + 1, player->Y);

    auto record = std::make_shared<AttackJsonData>();
    record->OneViewLog = true;
    // Both languages get the same text, so the expected line does not depend on the language in
    // use. The {0} is filled with the attacker's name.
    record->DetailClass.Jp = record->DetailClass.En = "{0} sweeps all around!";
    auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
    info->SkillTypeData = record;
    // The target is a pointer to the cell in the engine's own map, so it stays valid only as long
    // as that map does.
    info->TargetChips.push_back(&engine->MapObject()->MapData().GetMapChip(player->X, player->Y));
    auto act = std::make_shared<CharacterAttackAct>();
    act->Setup(keeper->X, keeper->Y, CharacterAttackAct::AttackType::Enemy, InputController::StickDirection::Left,
               info);
    keeper->SetActiveAct(engine.get(), act);
    for (int i = 0; i < 60; ++i) {
        // Only the world and this one character are advanced. The engine itself is not updated, so
        // no other turn can add lines to the log.
        platform::Headless::Step(1.0f / 60.0f);
        keeper->AnimationUpdate(engine.get());
    }
    // Without a hit the count of lines would say nothing about a skill that meets the player, so
    // this has to hold first.
    ASSERT_TRUE(act->IsHit());
    int lines = 0;
    // Only a complete match counts, so other lines that the hit may add to the log do not disturb
    // the result.
    for (const std::string& line : engine->BattleMainUI()->_window->GetBacklog().Logs())
        lines += line == "Keeper sweeps all around!" ? 1 : 0;
    EXPECT_EQ(lines, 1) << ::testing::PrintToString(engine->BattleMainUI()->_window->GetBacklog().Logs());
}

TEST_F(GameEngineScenario, TheScenarioOverlayAndTheCutInAreDrawnInFrontOfTheMapsCamera) {
    Start("");
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain));
    ASSERT_NE(engine->MapCamera(), nullptr);
    platform::Camera* camera = engine->MapCamera()->MainCamera();
    ASSERT_NE(camera, nullptr);
    AdventureScreen* screen = engine->AdventureSystem()->Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Canvas(), nullptr);
    // The overlay must use the very camera of the map. With another one, the sorting layer would
    // not decide what is drawn in front.
    EXPECT_EQ(screen->Canvas()->worldCamera.get(), camera);
    EXPECT_EQ(screen->Canvas()->sortingLayerName, "MapMask");

    SkillCutinBridge* cutin = nullptr;
    // The cut-in arrives through the callback, possibly some frames later, so the loop runs until
    // it is there or three frames have passed. The lambda writes to a local by reference, which is
    // fine because that local outlives the loop.
    SkillCutinBridge::Instantiate(engine->MapCamera(), platform::Color::White(), platform::Color::White(),
                                  platform::Color::White(), [&](SkillCutinBridge* c) { cutin = c; });
    for (int i = 0; i < 3 && cutin == nullptr; ++i) Frame();
    ASSERT_NE(cutin, nullptr);
    ASSERT_NE(cutin->_canvas.get(), nullptr);
    EXPECT_EQ(cutin->_canvas->worldCamera.get(), camera);
}

TEST_F(GameEngineScenario, WithNothingEquippedTheScenarioSeesGreyWeaponAndArmour) {
    Start("");
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain));
    Frame();
    // This is the colour reported for an empty slot. It differs from black, which a status of zero
    // would give.
    const platform::Color grey{0.2f, 0.2f, 0.2f, 1.0f};
    EXPECT_EQ(engine->GetAdventureParam().Weapon, grey);
    EXPECT_EQ(engine->GetAdventureParam().Armor, grey);
    auto weapon = std::make_shared<EquipParam>();
    // Each channel is divided by 255, so 51 becomes 0.2 and 255 becomes 1.
    weapon->Status = ColorRGB{255, 0, 51};
    engine->Player()->Param->WeaponParam = weapon;
    Frame();
    // The weapon is read again after the set-up, so equipping it in the middle of a run shows in
    // the next frame. The two slots are independent.
    EXPECT_EQ(engine->GetAdventureParam().Weapon, (platform::Color{1.0f, 0.0f, 0.2f, 1.0f}));
    EXPECT_EQ(engine->GetAdventureParam().Armor, grey) << "the armour slot is still empty";
}

// The goal's cell also holds an item: the floor question comes and the item
// is picked up. Declining the question leaves the player on the goal, free to
// move; stepping off and back asks again.
TEST_F(GameEngineScenario, AGoalCellWithAnItemAsksAndPicksUpAndADeclinedQuestionAsksAgainOnReturn) {
    Start("");
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain));
    auto* goal = dynamic_cast<GoalObject*>(engine->GetGoalObject());
    ASSERT_NE(goal, nullptr);
    MapObject* map = engine->MapObject();
    MapData& cells = map->MapData();
    PlayerObject* player = engine->Player();
    // A free cell beside the goal, and the step from there onto it.
    int fromX = -1, fromY = -1;
    InputController::StickDirection onto = InputController::StickDirection::Newtral, off = onto;
    using S = InputController::StickDirection;
    // Each entry is an offset from the goal, the direction that leads back onto it and the
    // opposite one. Top means a growing y: from the cell at y - 1 the step onto the goal is Top.
    for (auto [dx, dy, toGoal, away] : std::vector<std::tuple<int, int, S, S>>{
             {-1, 0, S::Right, S::Left}, {1, 0, S::Left, S::Right}, {0, -1, S::Top, S::Bottom}, {0, 1, S::Bottom, S::Top}}) {
        const int x = goal->X + dx, y = goal->Y + dy;
        // The inside check has to come first, because a goal at the edge of the map would
        // otherwise lead to a cell that does not exist.
        if (cells.IsInside(x, y) && cells.GetMapChip(x, y).IsWalkable() && !engine->Find(x, y)) {
            fromX = x;
            fromY = y;
            onto = toGoal;
            off = away;
            break;
        }
    }
    // The start value of -1 remains only if none of the four neighbours was free.
    ASSERT_GE(fromX, 0);
    // With the other characters gone, none can block the two cells or act between the steps. The
    // frame that follows lets the destroys take effect.
    for (CharacterObject* c : engine->CharacterManager().Characters()) platform::Object::Destroy(c->gameObject());
    Frame();
    player->SetPosition(fromX, fromY);
    auto herb = std::make_shared<UseItem>();
    herb->SetJsonData(std::make_shared<UseJsonData>());
    map->MapPlace()->ItemManager().RecreateItem(herb, cells.GetMapChip(goal->X, goal->Y));
    // The item may take some frames to appear on the cell, and the player must not step before it
    // is there.
    for (int i = 0; i < 5 && !engine->FindItem(goal->X, goal->Y); ++i) Frame();
    ASSERT_NE(engine->FindItem(goal->X, goal->Y), nullptr);

    // A failed ASSERT leaves only this lambda, not the whole test, so later checks still run after
    // a step that was refused.
    const auto step = [&](S direction) {
        ASSERT_TRUE(player->IsActEnd());
        ASSERT_TRUE(player->SetStep(engine.get(), direction, true));
        for (int i = 0; i < 30 && player->X != player->TargetX; ++i) Frame();
    };
    step(onto);
    // The pick-up may last only a few frames or start with the step itself, so it is sampled here
    // and after each frame and then remembered.
    bool picking = player->ActiveAct().Type == CharacterAct::ActType::ItemGet;
    for (int i = 0; i < 30 && engine->CurrentState() != GameEngine::State::NextFloor; ++i) {
        Frame();
        picking = picking || player->ActiveAct().Type == CharacterAct::ActType::ItemGet;
    }
    EXPECT_EQ(engine->CurrentState(), GameEngine::State::NextFloor) << "the floor question";
    EXPECT_TRUE(picking) << "and the pick-up, on the same arrival";
    EXPECT_EQ(std::make_pair(player->X, player->Y), std::make_pair(goal->X, goal->Y));

    // No: back in play on the goal, the input free again.
    DialogUIBridge* ask = nullptr;
    for (int i = 0; i < 60 && ask == nullptr; ++i) {
        Frame();
        // The question is a root object of the world and is found by its component. One that is
        // already being destroyed is passed over, since its button would belong to a closed
        // dialog.
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* d = root->GetComponent<DialogUIBridge>(); d && !root->IsDestroyPending()) ask = d;
    }
    ASSERT_NE(ask, nullptr);
    ask->NoBtn()->onClick.Invoke();
    ASSERT_TRUE(RunUntil(GameEngine::State::GameMain, 30));
    // The pick-up may still be running when play resumes. The next step needs the player's action
    // to have ended.
    for (int i = 0; i < 60 && !player->IsActEnd(); ++i) Frame();
    EXPECT_FALSE(input->InputLock());
    EXPECT_EQ(std::make_pair(player->X, player->Y), std::make_pair(goal->X, goal->Y));

    step(off);
    // Away from the goal the question must not return by itself. These frames give it time to do
    // so before the player steps back.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(engine->CurrentState(), GameEngine::State::GameMain);
    step(onto);
    EXPECT_TRUE(RunUntil(GameEngine::State::NextFloor, 30)) << "back on the goal, the question again";
}
