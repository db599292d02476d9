/*
 * Checks the object tree: lookup by path, sibling order, components, destruction, handles and the
 * world's structure version. Destroying an object or removing a component only marks it; a
 * headless step or World::ProcessDestroys frees it later. Until then pointers and Ref handles
 * still read it, and afterwards a Ref tests false. The world is shared state, so the last test
 * resets it before each of its cases.
 */
#include "platform/object/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "support/KernelTest.h"

namespace {

using platform::GameObject;
using platform::Headless;
using platform::Object;
using platform::Ref;

// Two levels of inheritance show that a search by base class finds a derived component; Other
// stands outside that line, so it must not turn up in such a search.
class Marker : public platform::Component {};
class Derived : public Marker {};
class Other : public platform::Component {};

using GameObjects = testsupport::WorldTest;

// Names are matched whole, from the object's children downwards. The empty name left by a double
// or trailing slash matches nothing; it is not skipped.
TEST_F(GameObjects, FindByPathOfExactNames) {
    GameObject* root = GameObject::Create("Root");
    GameObject* safe = GameObject::Create("SafeArea", root);
    GameObject* dialog = GameObject::Create("DialogUI", safe);
    GameObject* ok = GameObject::Create("OKButton", dialog);
    GameObject* text = GameObject::Create("Text", ok);
    struct Case {
        const char* path;
        GameObject* expected;
    };
    const Case cases[] = {
        {"SafeArea", safe},
        {"SafeArea/DialogUI/OKButton/Text", text},
        {"SafeArea/dialogui", nullptr},  // case-sensitive
        {"SafeArea//DialogUI", nullptr},
        {"SafeArea/", nullptr},
        {"", nullptr},
        {"DialogUI", nullptr},  // only from the object itself downwards
        {"SafeArea/DialogUI/Missing", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
    // The transform's Find takes the same paths but returns a transform, so the object is reached
    // through it.
    EXPECT_EQ(root->transform()->Find("SafeArea/DialogUI")->gameObject(), dialog);
}

TEST_F(GameObjects, ChildrenKeepSiblingOrder) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    // Turns a, b, c into b, c, a. An index past the end, such as 3 of 3 children, gives null.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->GetChild(1), c);
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(p->GetChild(3), nullptr);
    // Moves c from the middle to the front: c, b, a.
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->SiblingIndex(), 0);
    // Must exist before the refused move below, since it collects the error which that move logs.
    testsupport::LogCapture log;
    // c is a child of p, so p under c would close a loop. The call returns false and leaves p a
    // root.
    EXPECT_FALSE(p->SetParent(c));  // no cycles
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(GameObjects, ComponentsFoundByTypeAndBaseRemovedDeferred) {
    GameObject* go = GameObject::Create("go");
    auto* derived = go->AddComponent<Derived>();
    auto* other = go->AddComponent<Other>();
    EXPECT_EQ(go->GetComponent<Marker>(), derived);  // through the base class
    EXPECT_EQ(go->GetComponent<Other>(), other);
    // Derived, Other and the transform that the object has without asking.
    EXPECT_EQ(go->GetComponents<platform::Component>().size(), 3u);  // transform included
    EXPECT_NE(go->GetComponent<platform::Transform>(), nullptr);

    Ref<Other> handle = other;
    // HasComponent denies the component at once, while GetComponent goes on returning it until the
    // step. Code that asks within the same frame gets different answers from the two.
    EXPECT_TRUE(go->RemoveComponent<Other>());
    EXPECT_FALSE(go->HasComponent<Other>());
    EXPECT_EQ(go->GetComponent<Other>(), other);  // still readable this frame
    Headless::Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    // A second removal finds nothing and reports that with false.
    EXPECT_FALSE(go->RemoveComponent<Other>());
    EXPECT_TRUE(go->HasComponent<Marker>());
}

TEST_F(GameObjects, DestroyTakesChildrenFixedAtTheCall) {
    GameObject* list = GameObject::Create("list");
    Ref<GameObject> oldRow = GameObject::Create("old", list);
    Ref<GameObject> grandChild = GameObject::Create("inner", oldRow.get());
    // Marks the children present at this moment, and with them what lies below them. The new row
    // is added afterwards, so it survives the step although it has the same parent.
    list->DestroyChildren();
    Ref<GameObject> newRow = GameObject::Create("new", list);
    Object::Destroy(oldRow);  // twice: harmless
    EXPECT_TRUE(oldRow);      // pending objects stay readable until the end of the frame
    EXPECT_TRUE(oldRow->IsDestroyPending());
    // The pending row still counts: old and new make two, and one is left after the step. Code
    // that refills a list must not take this number for the live rows.
    EXPECT_EQ(list->ChildCount(), 2);
    Headless::Step();
    EXPECT_FALSE(oldRow);
    EXPECT_FALSE(grandChild);
    ASSERT_TRUE(newRow);
    EXPECT_EQ(list->ChildCount(), 1);
    EXPECT_EQ(list->GetChild(0), newRow.get());
    // A null pointer and an emptied handle must both do nothing; the step afterwards would carry
    // out anything they had queued.
    Object::Destroy(static_cast<Object*>(nullptr));
    Object::Destroy(oldRow);  // a none handle
    Headless::Step();
}

// The second object may take over the place of the freed first one. A handle that compared only
// the place would seem alive again and equal to the new handle, so it has to tell the two objects
// apart.
TEST_F(GameObjects, HandleToAFreedObjectNeverSeesItsSlotsSuccessor) {
    Ref<GameObject> first = GameObject::Create("first");
    Object::Destroy(first);
    Headless::Step();
    Ref<GameObject> second = GameObject::Create("second");
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(first == second);
}

TEST_F(GameObjects, FindObjectOfTypeSeesActiveObjectsOnly) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Derived>();
    hidden->SetActive(false);
    // The hidden object does carry a matching component, so null here shows that inactive objects
    // are passed over.
    EXPECT_EQ(platform::FindObjectOfType<Marker>(), nullptr);
    GameObject* kept = GameObject::Create("kept");
    GameObject* child = GameObject::Create("child", kept);
    auto* found = child->AddComponent<Derived>();
    // Called on the child, yet it is the root `kept` that becomes persistent.
    Object::DontDestroyOnLoad(child);  // marks the root
    EXPECT_TRUE(kept->IsPersistent());
    EXPECT_EQ(platform::FindObjectOfType<Marker>(), found);
}

}  // namespace

namespace {

// The tree's shape count moves with every change a walk of the tree could
// see in its shape, and stands for what a walk reads afresh anyway.
TEST_F(GameObjects, TheShapeCountMovesWithTheTreesShapeOnly) {
    // `change` gets a parent carrying a Marker and the first of its two children; `moves` tells
    // whether the count must differ afterwards.
    struct Case {
        const char* what;
        std::function<void(GameObject* parent, GameObject* child)> change;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"an object is made", [](GameObject*, GameObject*) { GameObject::Create("New"); }, true},
        {"an object moves under another", [](GameObject*, GameObject* child) { child->SetParent(nullptr); },
         true},
        {"siblings change places", [](GameObject*, GameObject* child) { child->SetAsLastSibling(); }, true},
        {"an object is switched off", [](GameObject* parent, GameObject*) { parent->SetActive(false); },
         true},
        {"a component is attached", [](GameObject*, GameObject* child) { child->AddComponent<Marker>(); },
         true},
        {"a transform is replaced",
         [](GameObject*, GameObject* child) { child->UseTransform<platform::Transform>(); }, true},
        {"a root outlives scene loads",
         [](GameObject* parent, GameObject*) { Object::DontDestroyOnLoad(parent); }, true},
        {"an object is freed",
         [](GameObject*, GameObject* child) {
             // Destroy alone only marks the child. ProcessDestroys frees it without a whole step,
             // so the freeing falls between the two readings of the count.
             Object::Destroy(child);
             platform::World::ProcessDestroys();
         },
         true},
        {"a component is freed",
         [](GameObject* parent, GameObject*) {
             // Needs the Marker that the loop attaches to the parent before each case.
             parent->RemoveComponent<Marker>();
             platform::World::ProcessDestroys();
         },
         true},
        {"an object moves",
         [](GameObject*, GameObject* child) { child->transform()->SetPosition(platform::Vector3(1, 2, 3)); },
         false},
        {"a layer changes", [](GameObject* parent, GameObject*) { parent->SetLayer(5); }, false},
        {"a component is switched off",
         [](GameObject* parent, GameObject*) { parent->GetComponent<Marker>()->SetEnabled(false); }, false},
        {"an active object is switched on", [](GameObject* parent, GameObject*) { parent->SetActive(true); },
         false},
        {"nothing is left to free", [](GameObject*, GameObject*) { platform::World::ProcessDestroys(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away what the previous case left, including a root that was made to outlive scene
        // loads.
        Headless::Reset();
        GameObject* parent = GameObject::Create("Parent");
        parent->AddComponent<Marker>();
        GameObject* child = GameObject::Create("Child", parent);
        GameObject::Create("Sibling", parent);
        // Read after the tree is built, because making objects and attaching components move the
        // count as well.
        const uint64_t before = platform::World::StructureVersion();
        c.change(parent, child);
        // Only a difference is asked for, not a step of one, as a single change may move the count
        // more than once.
        EXPECT_EQ(platform::World::StructureVersion() != before, c.moves);
    }
}

}  // namespace
