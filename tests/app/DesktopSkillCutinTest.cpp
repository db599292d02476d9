// A player's attack skill drawn offscreen in the first story dungeon: the
// cut-in sweeping over the floor, the chant, the cast on the enemy's cell and
// the hit, kept as a burst of pictures (in QM_SCREENSHOT_DIR when set, else in
// a temporary folder) for a person to look at. The cut-in lies over the HUD:
// a marker square on the HUD under the cut-in's picture is hidden while the
// cut-in shows and seen again after it. On a Korean system the battle
// screen's own words are Korean.
#include <gtest/gtest.h>

#include "DesktopScreensFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SkillTypeJsonData.h"
#include "game/dungeon/engine/characters/CharacterAttackAct.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/effects/CustomGameEffectBridge.h"
#include "game/dungeon/engine/effects/SkillCutinBridge.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/run/SeqGame.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/object/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace {

class SkillCutinScreenTest : public DesktopScreensFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(backend.Step(1.0f / 60.0f));
    }
    static SeqGame* Run() {
        for (platform::GameObject* root : platform::World::Roots())
            if (auto* found = root->GetComponent<SeqGame>(); found && !root->IsDestroyPending()) return found;
        return nullptr;
    }
    static std::vector<std::string> Showing() {
        std::vector<std::string> names;
        for (platform::GameObject* root : platform::World::Roots())
            if (!root->IsDestroyPending() &&
                (root->GetComponent<CustomGameEffectBridge>() || root->GetComponent<SkillCutinBridge>()))
                names.push_back(root->Name());
        return names;
    }
    // Pure magenta pixels inside the square of that centre and half size.
    static int Magenta(const platform::SdlPixels& f, int cx, int cy, int half) {
        int n = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x) {
                const size_t i = (static_cast<size_t>(y) * f.width + x) * 4;
                if (f.rgba[i] > 240 && f.rgba[i + 1] < 15 && f.rgba[i + 2] > 240) ++n;
            }
        return n;
    }
    // The first story dungeon from a booted game, played from its first
    // floor once the floor banner has gone; none when it does not get there.
    GameEngine* EnterFirstDungeon() {
        if (!platform::SceneManager::LoadScene(SceneDef::Init)) return nullptr;
        for (int i = 0; i < 600 && platform::SceneManager::ActiveSceneName() != SceneDef::Logo; ++i) Frames(1);
        Frames(45);
        MasterData* master = MasterData::Instance();
        if (!master->IsInitialized()) return nullptr;
        NetworkSystem* network = NetworkSystem::Instance();
        network->AccountData().SetLocalLoginData();
        network->AccountData().SetName("ディジ");
        LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = true;
        GameEngine::SettingData setting;
        setting.DungeonData = master->DungeonDatabase().Dungeons().front();
        if (!SequenceManager::Instance()->NextScene(SceneDef::Game, true, SequenceManager::Priority::Normal, setting))
            return nullptr;
        for (int i = 0; i < 1200; ++i) {
            Frames(1);
            SeqGame* run = Run();
            GameEngine* engine = run ? run->Engine() : nullptr;
            if (engine && engine->CurrentState() == GameEngine::State::GameMain) {
                Frames(240);  // the floor banner has gone
                return engine;
            }
        }
        return nullptr;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    }
};

TEST_F(SkillCutinScreenTest, AnAttackSkillSweepsItsCutInChantsCastsAndHits) {
    GameEngine* engine = EnterFirstDungeon();
    ASSERT_NE(engine, nullptr);

    // An enemy brought next to the player, on a free cell of the player's room.
    PlayerObject* player = engine->Player();
    ASSERT_NE(player, nullptr);
    std::vector<CharacterObject*> enemies = engine->CharacterManager().Characters();
    ASSERT_FALSE(enemies.empty());
    CharacterObject* enemy = enemies.front();
    MapData& cells = engine->MapObject()->MapData();
    int tx = -1, ty = -1;
    for (auto [dx, dy] : std::vector<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}) {
        const int x = player->X + dx, y = player->Y + dy;
        if (cells.IsInside(x, y) && cells.GetMapChip(x, y).IsWalkable() && !engine->Find(x, y)) {
            tx = x;
            ty = y;
            break;
        }
    }
    ASSERT_GE(tx, 0);
    enemy->SetPosition(tx, ty);
    enemy->Param->Life = enemy->Param->LifeMax = 9999;  // it takes the hit and stays to show it
    engine->CharacterManager().ResetMapLayer(*engine->MapObject());

    auto info = std::make_shared<CharacterAttackAct::AttackInfo>();
    info->SkillTypeData = std::make_shared<AttackJsonData>();
    info->TargetChips.push_back(&cells.GetMapChip(tx, ty));
    info->SkillParam.SetRate({150, 60, 40});
    info->SkillParam.Factor = 100;
    auto act = std::make_shared<CharacterAttackAct>();
    const auto facing = CharacterObject::CalcDirection(player->X, player->Y, tx, ty);
    act->Setup(player->X, player->Y, CharacterAttackAct::AttackType::Skill, facing, info);
    player->SetActiveAct(engine, act);

    // The marker: a square on the HUD where the cut-in's figure stands
    // (screen centre, 80 pixels up), the last thing the HUD draws.
    BattleMainUIBridge* hud = engine->BattleMainUI();
    ASSERT_TRUE(hud && hud->UI());
    platform::GameObject* marker = platform::UILayout::CreateUIObject("Marker", hud->UI());
    auto* markerRect = dynamic_cast<platform::RectTransform*>(marker->transform());
    ASSERT_NE(markerRect, nullptr);
    markerRect->SetAnchorMin({0.5f, 0.5f});
    markerRect->SetAnchorMax({0.5f, 0.5f});
    markerRect->SetSizeDelta({40.0f, 40.0f});
    markerRect->SetAnchoredPosition({0.0f, 80.0f});
    marker->AddComponent<platform::Image>()->color = platform::Color{1.0f, 0.0f, 1.0f, 1.0f};
    constexpr int MarkerX = 360, MarkerY = 560, MarkerHalf = 14;

    struct Moment {
        int Frame;
        const char* File;
        std::vector<std::string> Showing;
        enum { Unchecked, Seen, Hidden } Marker;
    };
    const std::vector<Moment> burst = {
        {6, "skill_1_cutin_in.png", {"SkillCutin"}, Moment::Unchecked},  // the figure slides in
        {30, "skill_2_cutin_chant.png", {"SkillCutin", "Chant"}, Moment::Hidden},
        {57, "skill_3_cast.png", {"SkillCutin", "Chant", "Skill"}, Moment::Hidden},
        {78, "skill_4_hit.png", {"Skill", "SkillHit"}, Moment::Seen},
        {96, "skill_5_after.png", {"SkillHit"}, Moment::Seen},
    };
    int frame = 0;
    for (const Moment& m : burst) {
        Frames(m.Frame - frame);
        frame = m.Frame + 1;  // the shot draws one more frame
        const std::vector<std::string> now = Showing();
        for (const std::string& name : m.Showing)
            EXPECT_TRUE(Has(now, name)) << name << " at frame " << m.Frame;
        const platform::SdlPixels& shot = Shot(m.File);
        ASSERT_EQ(shot.width, 720);
        const int seen = Magenta(shot, MarkerX, MarkerY, MarkerHalf);
        if (m.Marker == Moment::Seen) {
            EXPECT_EQ(seen, 4 * MarkerHalf * MarkerHalf) << "the HUD shows at frame " << m.Frame;
        } else if (m.Marker == Moment::Hidden) {
            EXPECT_EQ(seen, 0) << "the cut-in covers the HUD at frame " << m.Frame;
        }
    }
    EXPECT_FALSE(Has(Showing(), "SkillCutin")) << "the cut-in has ended itself";
}

// A first start on a Korean system: the battle screen's own words in Korean.
TEST_F(SkillCutinScreenTest, TheBattleScreenInKorean) {
    platform::Device::SetLanguage(platform::SystemLanguage::Korean);
    GameEngine* engine = EnterFirstDungeon();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(MessageTextSystem::Language(), LanguageJsonData::Language::Kr);
    const platform::GameObject* ui = engine->BattleMainUI()->UI();
    for (const auto& [path, word] : std::vector<std::pair<const char*, const char*>>{
             {"TopUI/Floor/Title", "층"}, {"BottomUI/ButtonAll/AttackButton/Text", "공격"},
             {"BottomUI/ButtonAll/ItemButton/Text", "가방"}, {"BottomUI/SliderHpRGB/HP/Label", "체력"}})
        EXPECT_EQ(platform::UILayout::Find<platform::Text>(ui, path)->text(), word) << path;
    Shot("battle_hud_kr.png");
    MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
}

}  // namespace
