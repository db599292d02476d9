/*
 * Exercises the object tree through its public calls: path lookup, sibling order, components found
 * by type, deferred destruction, and the two records by which readers notice change. Destroying or
 * removing only marks a thing; Headless::Step or World::ProcessDestroys then frees it, so the
 * tests look both before and after that call. Raw pointers serve while an object lives, and Ref
 * handles are used where a test must see that it is gone. World state is shared by everything a
 * test creates, which is why the table-driven tests reset it for each case. StructureVersion tells
 * that the tree's shape changed, while ChangesSince names the objects written since a reader's own
 * mark.
 */
#include "platform/object/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/KernelTest.h"

namespace {

using platform::GameObject;
using platform::Headless;
using platform::Object;
using platform::Ref;

// The components are empty because only their types matter: Derived can be found as a Marker, and
// Other must not be mistaken for either.
class Marker : public platform::Component {};
class Derived : public Marker {};
class Other : public platform::Component {};

using GameObjects = testsupport::WorldTest;

// The tree is one chain, Root > SafeArea > DialogUI > OKButton > Text, so each path has at most
// one possible answer and a null can only mean that the path was refused.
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
    // Transform::Find takes the same kind of path but returns a transform, hence the step back to
    // its object before comparing.
    EXPECT_EQ(root->transform()->Find("SafeArea/DialogUI")->gameObject(), dialog);
}

TEST_F(GameObjects, ChildrenKeepSiblingOrder) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    // Takes the order from a, b, c to b, c, a: the others close up instead of leaving a gap at
    // index 0.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->GetChild(1), c);
    EXPECT_EQ(p->GetChild(2), a);
    // With three children, index 3 is one past the end and gives null rather than an error.
    EXPECT_EQ(p->GetChild(3), nullptr);
    // From b, c, a this gives c, b, a.
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->SiblingIndex(), 0);
    // The capture must exist before the refused call to catch its message. Here p would go under
    // its own child c; the call returns false, leaves p a root and logs exactly one error.
    testsupport::LogCapture log;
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
    // Three are Derived, Other and the transform, which the object has without anyone adding it.
    EXPECT_EQ(go->GetComponents<platform::Component>().size(), 3u);  // transform included
    EXPECT_NE(go->GetComponent<platform::Transform>(), nullptr);

    // The handle is taken before the removal because the raw pointer may no longer be followed
    // once Step has freed the component.
    Ref<Other> handle = other;
    EXPECT_TRUE(go->RemoveComponent<Other>());
    // The two lookups differ while a removal is pending: HasComponent already answers no, but
    // GetComponent returns the component until Step frees it. Code that asks one must not assume
    // the other's answer.
    EXPECT_FALSE(go->HasComponent<Other>());
    EXPECT_EQ(go->GetComponent<Other>(), other);  // still readable this frame
    Headless::Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    // Nothing of that type is left, so a second removal reports false. Derived was not touched and
    // still counts as a Marker.
    EXPECT_FALSE(go->RemoveComponent<Other>());
    EXPECT_TRUE(go->HasComponent<Marker>());
}

TEST_F(GameObjects, DestroyTakesChildrenFixedAtTheCall) {
    GameObject* list = GameObject::Create("list");
    Ref<GameObject> oldRow = GameObject::Create("old", list);
    // The inner object is not destroyed by any call of its own; its handle shows that freeing a
    // row takes the row's subtree along.
    Ref<GameObject> grandChild = GameObject::Create("inner", oldRow.get());
    list->DestroyChildren();
    // Made after DestroyChildren but before the frame ends, so it must survive: the children to
    // destroy are picked when the call is made, not when they are freed.
    Ref<GameObject> newRow = GameObject::Create("new", list);
    Object::Destroy(oldRow);  // twice: harmless
    EXPECT_TRUE(oldRow);      // pending objects stay readable until the end of the frame
    EXPECT_TRUE(oldRow->IsDestroyPending());
    // The pending row still counts as a child beside the new one; the count drops to 1 only after
    // Step.
    EXPECT_EQ(list->ChildCount(), 2);
    Headless::Step();
    EXPECT_FALSE(oldRow);
    EXPECT_FALSE(grandChild);
    ASSERT_TRUE(newRow);
    EXPECT_EQ(list->ChildCount(), 1);
    EXPECT_EQ(list->GetChild(0), newRow.get());
    // The cast gives the null literal a definite pointer type, since Destroy is called with
    // handles as well. Both a null pointer and an emptied handle must be ignored, also by the Step
    // that follows.
    Object::Destroy(static_cast<Object*>(nullptr));
    Object::Destroy(oldRow);  // a none handle
    Headless::Step();
}

TEST_F(GameObjects, HandleToAFreedObjectNeverSeesItsSlotsSuccessor) {
    Ref<GameObject> first = GameObject::Create("first");
    Object::Destroy(first);
    Headless::Step();
    // Created right after the first was freed, so it can take over the freed place. The old handle
    // must stay empty and unequal even then.
    Ref<GameObject> second = GameObject::Create("second");
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(first == second);
}

TEST_F(GameObjects, FindObjectOfTypeSeesActiveObjectsOnly) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Derived>();
    hidden->SetActive(false);
    // The hidden object does carry a Marker, through Derived, so null here proves that inactive
    // objects are skipped and not merely that none exists.
    EXPECT_EQ(platform::FindObjectOfType<Marker>(), nullptr);
    GameObject* kept = GameObject::Create("kept");
    GameObject* child = GameObject::Create("child", kept);
    auto* found = child->AddComponent<Derived>();
    Object::DontDestroyOnLoad(child);  // marks the root
    EXPECT_TRUE(kept->IsPersistent());
    EXPECT_EQ(platform::FindObjectOfType<Marker>(), found);
}

}  // namespace

namespace {

// The tree's shape count moves with every change a walk of the tree could
// see in its shape, and stands for what a walk reads afresh anyway.
TEST_F(GameObjects, TheShapeCountMovesWithTheTreesShapeOnly) {
    // Each change gets the freshly built Parent, which carries a Marker, and its first child;
    // moves says whether the count must differ afterwards.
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
             // Destroy alone only marks the child. ProcessDestroys frees it within the change,
             // without running a frame that could alter other things.
             Object::Destroy(child);
             platform::World::ProcessDestroys();
         },
         true},
        {"a component is freed",
         [](GameObject* parent, GameObject*) {
             // Removes the Marker that the loop below attached to the parent; without that set-up
             // there would be nothing to free.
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
        Headless::Reset();
        GameObject* parent = GameObject::Create("Parent");
        parent->AddComponent<Marker>();
        GameObject* child = GameObject::Create("Child", parent);
        // Made after Child so that the child is not already last. Otherwise SetAsLastSibling would
        // leave the order as it was and its case would test nothing.
        GameObject::Create("Sibling", parent);
        // Read only once the tree is built, since building it moves the count too. Only a
        // difference is checked, not by how much the count grew.
        const uint64_t before = platform::World::StructureVersion();
        c.change(parent, child);
        EXPECT_EQ(platform::World::StructureVersion() != before, c.moves);
    }
}

// The objects a reader is told of since `mark`, struck-out ones left out.
std::vector<GameObject*> Noted(uint64_t& mark, bool* told = nullptr) {
    std::span<GameObject* const> changed;
    // ChangesSince also moves the mark forward, so a second call with nothing written between
    // finds nothing. It returns false when the reader cannot be told just the differences and has
    // to read everything.
    const bool whole = platform::World::ChangesSince(mark, changed);
    if (told != nullptr) *told = whole;
    std::vector<GameObject*> found;
    // The entry of a freed object stays in the span as null, so every reader of the record has to
    // skip nulls before following a pointer.
    for (GameObject* g : changed)
        if (g != nullptr) found.push_back(g);
    return found;
}

TEST_F(GameObjects, EveryWriteADrawerReadsNotesItsObjectAndOnlyIt) {
    using platform::Quaternion;
    using platform::Space;
    using platform::Vector3;
    // Parent > (Child, Sibling), and a root Other; the child draws a sprite
    // and the sibling carries particles that live a second.
    struct Tree {
        GameObject* parent;
        GameObject* child;
        GameObject* sibling;
        GameObject* other;
        platform::SpriteRenderer* sprite;
        platform::ParticleSystem* sparks;
    };
    using Member = GameObject* Tree::*;
    // The expected objects are given as pointers to members of Tree because each case builds its
    // own tree; t.*m turns them into that tree's objects.
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        std::vector<Member> noted;
    };
    const std::vector<Member> child = {&Tree::child};
    const std::vector<Case> cases = {
        {"local position", [](Tree& t) { t.child->transform()->SetLocalPosition(Vector3(1, 0, 0)); }, child},
        {"local rotation", [](Tree& t) { t.child->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0)); },
         child},
        {"local scale", [](Tree& t) { t.child->transform()->SetLocalScale(Vector3(2, 2, 2)); }, child},
        {"local angles", [](Tree& t) { t.child->transform()->SetLocalEulerAngles(Vector3(0, 0, 45)); }, child},
        {"world position", [](Tree& t) { t.child->transform()->SetPosition(Vector3(5, 5, 5)); }, child},
        {"world rotation", [](Tree& t) { t.child->transform()->SetRotation(Quaternion::Euler(10, 0, 0)); },
         child},
        {"world angles", [](Tree& t) { t.child->transform()->SetEulerAngles(Vector3(0, 90, 0)); }, child},
        {"a step in its own frame", [](Tree& t) { t.child->transform()->Translate(Vector3(0, 0, 1), Space::Self); },
         child},
        {"a step in the world", [](Tree& t) { t.child->transform()->Translate(Vector3(0, 1, 0), Space::World); },
         child},
        {"a turn in its own frame", [](Tree& t) { t.child->transform()->Rotate(Vector3(0, 15, 0), Space::Self); },
         child},
        {"a turn about the world axes",
         [](Tree& t) { t.child->transform()->Rotate(Vector3(15, 0, 0), Space::World); }, child},
        {"a turn around a point",
         [](Tree& t) { t.child->transform()->RotateAround(Vector3(3, 0, 0), Vector3::Up(), 40); }, child},
        {"a look at a point", [](Tree& t) { t.child->transform()->LookAt(Vector3(0, 9, 9)); }, child},
        {"placed under another root keeping its world pose", [](Tree& t) { t.child->SetParent(t.other); },
         child},
        {"its pose reset under the same parent", [](Tree& t) { t.child->SetParent(t.parent, false); }, child},
        {"its transform replaced", [](Tree& t) { t.child->UseTransform<platform::Transform>(); }, child},
        {"its layer", [](Tree& t) { t.child->SetLayer(4); }, child},
        {"its renderer switched off", [](Tree& t) { t.sprite->SetEnabled(false); }, child},
        {"its sorting order", [](Tree& t) { t.sprite->SetSortingOrder(3); }, child},
        {"its sorting layer", [](Tree& t) { t.sprite->SetSortingLayerName("Item"); }, child},
        {"moved twice and switched off", [](Tree& t) {
             // Three writes to one object must yield a single entry; the comparison below keeps
             // duplicates, so a second one would fail.
             t.child->transform()->SetLocalPosition(Vector3(1, 0, 0));
             t.child->transform()->SetLocalPosition(Vector3(2, 0, 0));
             t.sprite->SetEnabled(false);
         },
         child},
        {"the first particle is born", [](Tree&) { Headless::Step(0.25f); }, {&Tree::sibling}},
        {"the last particle dies",
         [](Tree& t) {
             // Stop ends the births, and 1.5 seconds outlast the one-second life, so the count
             // falls from 1 to 0. Without Stop, new particles would keep the system from running
             // empty.
             t.sparks->Stop();
             Headless::Step(1.5f);
         },
         {&Tree::sibling}},
        {"the particles are cleared", [](Tree& t) { t.sparks->Clear(); }, {&Tree::sibling}},
        {"a parent and another root move",
         [](Tree& t) {
             // Moving the parent also shifts its children in the world, yet only the parent is
             // noted. A reader that depends on world poses has to carry the change down to the
             // descendants itself.
             t.parent->transform()->SetPosition(Vector3(0, 1, 0));
             t.other->transform()->SetLocalScale(Vector3(1, 3, 1));
         },
         {&Tree::parent, &Tree::other}},
        {"the same pose, layer and sorting written again",
         [](Tree& t) {
             // Each setter gets the value it already holds, so it must compare before noting;
             // otherwise code that rewrites its state every frame would fill the record.
             platform::Transform* c = t.child->transform();
             c->SetLocalPosition(c->LocalPosition());
             c->SetLocalRotation(c->LocalRotation());
             c->SetLocalScale(c->LocalScale());
             t.child->SetLayer(t.child->layer());
             t.sprite->SetEnabled(true);
             t.sprite->SetSortingOrder(t.sprite->sortingOrder());
             t.sprite->SetSortingLayerName(t.sprite->sortingLayerName());
         },
         {}},
        {"living particles age", [](Tree&) { Headless::Step(0.1f); }, {}},
        {"poses read", [](Tree& t) { (void)t.child->transform()->LocalToWorldMatrix(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Headless::Reset();
        Tree t{};
        t.parent = GameObject::Create("Parent");
        // A turned parent makes local and world poses differ, so the world setters have real
        // conversion to do.
        t.parent->transform()->SetLocalRotation(platform::Quaternion::Euler(0, 20, 0));
        t.child = GameObject::Create("Child", t.parent);
        // Away from the origin, so that resetting the pose under the same parent does change
        // something to note.
        t.child->transform()->SetLocalPosition(Vector3(1, 2, 3));
        t.sprite = t.child->AddComponent<platform::SpriteRenderer>();
        t.sibling = GameObject::Create("Sibling", t.parent);
        t.sparks = t.sibling->AddComponent<platform::ParticleSystem>();
        // Four a second is one birth per 0.25 seconds. The step below yields exactly one particle,
        // and a further 0.1 reaches 0.35, short of the second birth at 0.5 and of the first death.
        t.sparks->emissionRate = 4;
        t.sparks->startLifetime = 1;
        t.other = GameObject::Create("Other");
        // The case about the first birth must start with no particles, so it skips the warm-up
        // step. It is picked by its text, which has to match the table word for word.
        const bool born = std::string_view(c.what) != "the first particle is born";
        if (born) Headless::Step(0.25f);
        ASSERT_EQ(t.sparks->particleCount(), born ? 1 : 0);
        // A mark of 0 stands for a reader that has not read yet. The read that follows passes over
        // all that building the tree noted, leaving only the change itself to be found.
        uint64_t mark = 0;
        (void)Noted(mark);
        c.change(t);
        std::vector<GameObject*> expected;
        for (Member m : c.noted) expected.push_back(t.*m);
        std::vector<GameObject*> noted = Noted(mark);
        // Sorted on both sides because the order of the notes is not under test here.
        std::sort(noted.begin(), noted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(noted, expected);
    }
}

TEST_F(GameObjects, TheRecordOfChangesTellsEachReaderWhatItHasNotRead) {
    using platform::Vector3;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Callers pass an x that differs from the object's present one, since writing the same
    // position again notes nothing.
    auto move = [](GameObject* g, float x) { g->transform()->SetLocalPosition(Vector3(x, 0, 0)); };
    bool told = true;
    // Two readers, each with its own mark: what one has read must not be lost to the other.
    uint64_t first = 0, second = 0;
    (void)Noted(first, &told);
    EXPECT_FALSE(told) << "a reader that never read is told to read everything";
    (void)Noted(second);

    move(a, 1);
    EXPECT_EQ(Noted(first), std::vector<GameObject*>{a});
    // Noted again after one reader passed it: the other still meets it once.
    move(a, 2);
    move(b, 2);
    // The second reader has not read since a moved to 1, so a has been written twice for it and
    // still appears once. The first has read that write, but meets a again for the move to 2.
    EXPECT_EQ(Noted(second), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(Noted(first), (std::vector<GameObject*>{a, b}));
    EXPECT_TRUE(Noted(first).empty());

    // A freed object is struck out before any reader meets it.
    move(b, 3);
    Object::Destroy(b);
    platform::World::ProcessDestroys();
    // The entry for b is now null and is skipped. Told stays true, because striking out an object
    // does not make a reader lose track.
    EXPECT_TRUE(Noted(first, &told).empty());
    EXPECT_TRUE(told);

    // The record is let go once long and read to its end by one reader; a
    // reader left behind is told it lost track, then follows again.
    std::vector<GameObject*> many;
    for (int i = 0; i < 1500; ++i) many.push_back(GameObject::Create("Many"));
    // The positions start at 1 because a new object already stands at 0, and writing 0 would note
    // nothing for the first one.
    for (size_t i = 0; i < many.size(); ++i) move(many[i], static_cast<float>(i + 1));
    EXPECT_EQ(Noted(first).size(), many.size());
    (void)Noted(first);
    (void)Noted(second, &told);
    // The second reader had not followed the 1500 moves when the record was let go. Its failed
    // read still brings its mark up to date, which is why the next one reports a alone.
    EXPECT_FALSE(told);
    move(a, 4);
    EXPECT_EQ(Noted(second, &told), std::vector<GameObject*>{a});
    EXPECT_TRUE(told);
    EXPECT_EQ(Noted(first), std::vector<GameObject*>{a});

    // Nobody reading, the record does not grow without end: it is let go
    // whole, which the readers then learn.
    for (int i = 0; i < 70000; ++i) move(GameObject::Create("Unread"), 1);
    (void)Noted(first, &told);
    // The first reader was up to date before the 70000 unread moves and loses track all the same,
    // so any reader must be ready for a false and read everything anew.
    EXPECT_FALSE(told);
}

}  // namespace
