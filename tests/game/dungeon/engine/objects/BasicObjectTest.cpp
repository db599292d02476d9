/*
 * Pins down how objects on the grid relate to the world: a cell plus offsets gives a world
 * position, a manager looks objects up by cell, and the run's singleton exists as long as its
 * component's object does. Make puts each object on a GameObject of its own. Destruction is
 * deferred, so the tests either read the pending flag or step the world before looking again.
 */
#include <gtest/gtest.h>

#include "game/dungeon/engine/objects/BasicObject.h"
#include "game/dungeon/engine/objects/BasicObjectManager.h"
#include "game/dungeon/engine/run/GameSingleton.h"
#include "platform/object/GameObject.h"
#include "tests/support/KernelTest.h"

namespace {
class GridObjects : public testsupport::WorldTest {
protected:
    BasicObject* Make(int x, int y) {
        BasicObject* o = platform::GameObject::Create("Object")->AddComponent<BasicObject>();
        o->SetPosition(x, y);
        return o;
    }
};
}  // namespace

TEST_F(GridObjects, PositionsOnTheGridAndInTheWorld) {
    BasicObject* o = Make(0, 0);
    o->OffsetY = 0.5f;
    o->OffsetZ = -0.25f;
    o->SetPosition(3, 7);
    EXPECT_EQ(o->X, 3);
    EXPECT_EQ(o->TargetY, 7);
    const platform::Vector3 p = o->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    // Height comes from OffsetY, while grid y runs along world z: 7 with OffsetZ -0.25 gives 6.75.
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 6.75f);
    // The logic-only form leaves the model where it is.
    o->SetPositionLogic(4, 8);
    EXPECT_EQ(o->TargetX, 4);
    EXPECT_FLOAT_EQ(o->GetPosition().x, 3.0f);
    // The way back reads x and z, ignores the height 9, and keeps fractions instead of rounding to
    // a cell.
    const auto [gx, gy] = BasicObject::CalcPosition(platform::Vector3{2.5f, 9.0f, -1.25f});
    EXPECT_FLOAT_EQ(gx, 2.5f);
    EXPECT_FLOAT_EQ(gy, -1.25f);
}

TEST_F(GridObjects, ManagerFindsTheFirstAddedAndClearsItsObjects) {
    BasicObjectManager manager;
    BasicObject* first = Make(2, 2);
    BasicObject* second = Make(2, 2);
    manager.Add(first);
    manager.Add(second);
    EXPECT_EQ(manager.Find(2, 2), first);
    EXPECT_EQ(manager.Find(1, 2), nullptr);
    manager.Remove(first);
    EXPECT_EQ(manager.Find(2, 2), second);
    // Remove just takes the object off the list; Clear also destroys what is still listed.
    EXPECT_FALSE(first->gameObject()->IsDestroyPending());
    manager.Clear();
    EXPECT_TRUE(second->gameObject()->IsDestroyPending());
    EXPECT_EQ(manager.Find(2, 2), nullptr);
}

TEST_F(GridObjects, TheGameSingletonExistsOnlyWhileARunHasOne) {
    EXPECT_FALSE(GameSingleton::Exists());
    platform::GameObject* object = platform::GameObject::Create("GameSingleton");
    object->AddComponent<GameSingleton>();
    EXPECT_TRUE(GameSingleton::Exists());
    platform::Object::Destroy(object);
    platform::Headless::Step();
    EXPECT_FALSE(GameSingleton::Exists());
}
