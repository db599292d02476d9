/*
 * Checks who acts in a turn and in what order, and how turns are counted. The order tests place
 * characters at known distances, let ActionOrder build its list from the speed flags, and read it
 * back either as a string of letters or by popping entries from the front. The TurnSystem test
 * follows one object through a used turn, a revival and a reset, where each step builds on the
 * count left by the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/dungeon/engine/rules/ActionOrder.h"
#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/rules/TurnSystem.h"
#include "tests/game/dungeon/engine/EngineTestSupport.h"
#include "tests/support/KernelTest.h"

class ActionOrderTest : public testsupport::WorldTest {};

TEST_F(ActionOrderTest, CreateOrderCases) {
    // Player at (5, 5); 'a' at distance 9, 'b' at 1, 'c' at 9 (ties keep list order), 'd' at 4.
    struct Case {
        const char* Name;
        bool EnemyBiSpeed, PlayerSlow, PlayerBiSpeed;
        std::string FastOnes;  // characters with BiSpeed
        std::string Order;
    };
    // P is the player and the letters are the others, nearest first. In an extra turn for fast
    // characters only those with BiSpeed act, and nobody does if the player is fast too. A slow
    // player drops out and all the others act, even when the extra-turn flag is set.
    const Case cases[] = {
        {"ordinary turn", false, false, false, "", "Pbdac"},
        {"player's extra action", false, false, true, "", "P"},
        {"fast characters' extra turn", true, false, false, "ac", "ac"},
        {"extra turn while the player is fast", true, false, true, "ac", ""},
        {"slow player loses the turn", false, true, false, "", "bdac"},
        {"slow player and fast characters", true, true, false, "a", "bdac"},
    };
    CharacterObject* player = enginetest::MakeCharacter(5, 5);
    // The position in this list ties a character to its letter in `names`, so both must keep the
    // same order. The distances are squared: (8, 5) is 3 cells away and counts as 9.
    std::vector<CharacterObject*> list = {enginetest::MakeCharacter(8, 5), enginetest::MakeCharacter(5, 6),
                                          enginetest::MakeCharacter(5, 2), enginetest::MakeCharacter(7, 5)};
    const std::string names = "abcd";
    for (const Case& c : cases) {
        player->BiSpeed = c.PlayerBiSpeed;
        for (size_t i = 0; i < list.size(); ++i) list[i]->BiSpeed = c.FastOnes.find(names[i]) != std::string::npos;
        ActionOrder order;
        order.CreateOrder(*player, list, c.EnemyBiSpeed, c.PlayerSlow);
        std::string got;
        for (const auto& e : order.Entries()) {
            if (e.characterObject == player) {
                got += 'P';
                // The player has already chosen when it stands still.
                EXPECT_TRUE(e.finishInputUpdate) << c.Name;
            } else {
                // A character that is not in the list would give index 4, where a const string
                // yields a null character, so the comparison below would fail without reading out
                // of bounds.
                got += names[static_cast<size_t>(std::find(list.begin(), list.end(), e.characterObject) - list.begin())];
                EXPECT_FALSE(e.finishInputUpdate) << c.Name;
            }
        }
        EXPECT_EQ(got, c.Order) << c.Name;
    }
}

TEST_F(ActionOrderTest, PopAndRemove) {
    CharacterObject* player = enginetest::MakeCharacter(0, 0);
    CharacterObject* a = enginetest::MakeCharacter(1, 0);
    CharacterObject* b = enginetest::MakeCharacter(2, 0);
    ActionOrder order;
    order.CreateOrder(*player, {a, b}, false, false);
    // Removing an entry from the middle must leave the others in order: player, a, b becomes
    // player, b. Current then shows the front without taking it, and Pop on an empty order returns
    // null.
    order.RemoveOrder(a);
    EXPECT_EQ(order.Pop(), player);
    EXPECT_EQ(order.Current()->characterObject, b);
    EXPECT_EQ(order.Pop(), b);
    EXPECT_EQ(order.Pop(), nullptr);
    EXPECT_TRUE(order.IsEmpty());
}

TEST(TurnSystem, CountsTurnsAndRevivals) {
    TurnSystem t;
    EXPECT_TRUE(t.IsPermissionTurn());
    t.UseTurn();
    EXPECT_EQ(t.UseTurnCount, 1);
    EXPECT_TRUE(t.IsUseTurn());
    EXPECT_FALSE(t.IsPermissionTurn());
    t.PhoenixUseTurn();
    // A revival costs ten turns at once: 1 + 10 = 11. Reset only clears the mark that the turn was
    // used; the count runs on.
    EXPECT_EQ(t.UseTurnCount, 11);
    t.Reset();
    EXPECT_FALSE(t.IsUseTurn());
    EXPECT_TRUE(t.IsPermissionTurn());
    EXPECT_EQ(t.UseTurnCount, 11);
}
