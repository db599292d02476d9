/*
 * Checks how SingletonBehaviour picks, caches and drops its instance. Solo counts its wake and
 * destroy hooks, and EarlyUser asks for the instance from its own Awake to force the lookup before
 * Solo has woken. The tests create and destroy such components and compare the counts with what
 * Instance and Exists answer.
 */
#include "game/core/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/GameObject.h"
#include "support/KernelTest.h"

namespace {

using platform::GameObject;
using platform::Headless;

class Solo : public SingletonBehaviour<Solo> {
public:
    int awakeCount = 0;
    // Static, so that it can still be read after the component is gone. It is therefore shared by
    // the tests and set back to 0 in SetUp.
    static inline int destroyCount = 0;

protected:
    void OnSingletonAwake() override { ++awakeCount; }
    void OnSingletonDestroy() override { ++destroyCount; }
};

// Uses the singleton during its own wake-up, before the singleton's wake ran.
class EarlyUser : public CustomBehaviour {
public:
    Solo* seen = nullptr;

protected:
    void Awake() override { seen = Solo::Instance(); }
};

}  // namespace

PLATFORM_REGISTER_COMPONENT(Solo, "KernelTestSolo") {}
PLATFORM_REGISTER_COMPONENT(EarlyUser, "KernelTestEarlyUser") {}

namespace {

class Singleton : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Solo::destroyCount = 0;
    }
};

TEST_F(Singleton, FoundThroughInstanceBeforeItsWakeRunsAwakeHookOnce) {
    // User stands before Resident, so EarlyUser wakes first and its Instance call has to find a
    // Solo whose Awake has not run. The hook then runs for that lookup and must not run again when
    // Solo wakes itself, hence the count of 1.
    auto scene = platform::Template::Parse("Scenes/Test", R"({"objects": [
        {"name": "User", "components": [{"type": "KernelTestEarlyUser"}]},
        {"name": "Resident", "components": [{"type": "KernelTestSolo"}]}]})");
    ASSERT_TRUE(scene);
    auto roots = scene->InstantiateAll();
    auto* solo = roots[1]->GetComponent<Solo>();
    EXPECT_EQ(roots[0]->GetComponent<EarlyUser>()->seen, solo);
    EXPECT_EQ(solo->awakeCount, 1);
    EXPECT_EQ(Solo::Instance(), solo);
    EXPECT_EQ(solo->awakeCount, 1);
}

TEST_F(Singleton, NoneUntilOneExistsAndSearchedAgainAfterDestruction) {
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_FALSE(Solo::Exists());
    // Waking makes this component the instance without any lookup, which is why Exists is already
    // true before Instance is called.
    auto* first = GameObject::Create("first")->AddComponent<Solo>();
    EXPECT_TRUE(Solo::Exists());
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_EQ(first->awakeCount, 1);

    // A second one stays but never becomes the instance.
    auto* second = GameObject::Create("second")->AddComponent<Solo>();
    EXPECT_EQ(second->awakeCount, 0);
    EXPECT_EQ(Solo::Instance(), first);

    // Destruction takes effect in the step, so the counts and lookups are checked after it.
    platform::Object::Destroy(first->gameObject());
    Headless::Step();
    EXPECT_EQ(Solo::destroyCount, 1);
    EXPECT_FALSE(Solo::Exists());  // Exists never searches
    EXPECT_EQ(Solo::Instance(), second);
    EXPECT_EQ(second->awakeCount, 1);
}

TEST_F(Singleton, DestroyingANonInstanceStillClearsTheInstance) {
    auto* first = GameObject::Create("first")->AddComponent<Solo>();
    auto* second = GameObject::Create("second")->AddComponent<Solo>();
    // The component destroyed here is not the instance, yet the cache is cleared. The next
    // Instance call searches, finds first and runs its wake hook once more, 1 + 1 = 2, so the hook
    // has to bear being run twice on one object.
    platform::Object::Destroy(second);
    Headless::Step();
    EXPECT_EQ(Solo::destroyCount, 1);  // run on the component being destroyed
    EXPECT_FALSE(Solo::Exists());
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_EQ(first->awakeCount, 2);  // found again by the search
}

TEST_F(Singleton, CustomBehaviourCachesFollowTheEngine) {
    GameObject* go = GameObject::Create("go");
    auto* user = go->AddComponent<EarlyUser>();
    EXPECT_EQ(user->gameObject(), go);
    EXPECT_EQ(user->transform(), go->transform());
    // The transform is replaced after the component was created; transform() has to return the new
    // one and not a pointer kept from before.
    auto* replaced = go->UseTransform<platform::Transform>();
    EXPECT_EQ(user->transform(), replaced);
}

}  // namespace
