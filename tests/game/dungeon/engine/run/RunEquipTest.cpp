// The run's start equips the weapon and armour of the carry-in list, or, when
// that piece was not carried in, the first one of the bag; played through the
// shipped game in local-server mode.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/ItemJsonData.h"
#include "game/data/LocalSaveSystem.h"
#include "game/dungeon/engine/characters/PlayerObject.h"
#include "game/dungeon/engine/rules/EquipParam.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/online/wire/ServerDefine.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using testsupport::GameLaunch;
using testsupport::ScriptedPlayer;

// Gives -1 for an empty slot or a piece without a record. No case expects -1, so a missing piece
// shows up as a wrong id and not as a crash.
int RecordId(const std::shared_ptr<EquipParam>& equip) {
    return equip && equip->JsonData ? equip->JsonData->Id : -1;
}

TEST(RunEquip, TheCarryInListsPiecesAreWornAndOtherwiseTheBagsFirst) {
    constexpr int WoodenSword = 101, IronSword = 102, ClothRobe = 201, LeatherArmor = 202;
    struct Case {
        const char* name;
        int savedWeapon, savedArmor;
        int weapon, armor;
    };
    // Weapon and armour are decided separately. In the last case 103 is not in the bag, so the
    // weapon falls back to 101, while the saved armour 202 is still worn.
    const Case cases[] = {
        {"both saved", IronSword, LeatherArmor, IronSword, LeatherArmor},
        {"nothing saved", -1, -1, WoodenSword, ClothRobe},
        {"the saved weapon was not carried in", 103, LeatherArmor, WoodenSword, LeatherArmor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seed and launch live inside the loop, so each case begins with a new launch and the same
        // random sequence.
        testsupport::ScopedRandom random{7u};
        GameLaunch launch;
        ASSERT_TRUE(launch.ToTitle());
        // The order matters: the wooden sword and the cloth robe go in first and are the fallback,
        // while the saved pieces are the second ones. Otherwise both rules would give the same
        // result.
        for (int id : {WoodenSword, IronSword, ClothRobe, LeatherArmor})
            launch.CarryIn(id, ServerDefine::ItemSubCategoryId::Equip);
        // The floor's story would hold the run before play.
        LocalSaveSystem::Instance()->Data().AdventureData.AllSkip = true;
        // A reference into the live save data, filled in before StartRun because the equipping
        // happens at the run's start.
        BringJsonDatabase& bring = LocalSaveSystem::Instance()->Data().BringDatabase;
        bring.WeaponItemId = c.savedWeapon;
        bring.WeaponMultiId = 0;
        bring.ArmorItemId = c.savedArmor;
        bring.ArmorMultiId = 0;
        ASSERT_TRUE(GameLaunch::StartRun(GameLaunch::StoryDungeon(0)));
        GameEngine* engine = nullptr;
        for (int i = 0; i < 3000; ++i) {
            GameLaunch::Step();
            // Fetched again after each step, because the engine can still be missing while the run
            // is loading.
            engine = ScriptedPlayer::Engine();
            if (engine && engine->CurrentState() == GameEngine::State::GameMain) break;
        }
        ASSERT_NE(engine, nullptr);
        ASSERT_EQ(engine->CurrentState(), GameEngine::State::GameMain);
        PlayerObject* player = ScriptedPlayer::Player();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(RecordId(player->Param->WeaponParam), c.weapon);
        EXPECT_EQ(RecordId(player->Param->ArmorParam), c.armor);
    }
}

}  // namespace
