#include "platform/object/World.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "platform/asset/Template.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"

namespace platform {

namespace {

// One started routine with the nested routines it is waiting on. It is held by unique_ptr, so a
// raw pointer to it survives growth of the list while a step starts further routines.
struct RoutineEntry {
    Ref<Component> owner;
    // Compared as an address only, never followed, so an entry can still be matched to its owner
    // when the handle already reads none.
    Component* ownerRaw = nullptr;
    std::vector<std::shared_ptr<Routine>> stack;
    enum class Wait { NextFrame, Seconds, EndOfFrame, Custom } wait = Wait::NextFrame;
    float resumeAt = 0.0f;
    std::shared_ptr<CustomYieldInstruction> custom;
    long startedFrame = 0;
    bool finished = false;
};

struct State {
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned;
    std::vector<GameObject*> roots;
    // Sorted by (order, serial).
    std::vector<Component*> updateList;
    // The memory of the last frame's copy of updateList.
    std::vector<Component*> updateSnapshot;
    std::vector<Component*> pendingStart;
    std::vector<Object*> pendingDestroy;
    std::vector<std::unique_ptr<Transform>> retired;
    std::vector<std::vector<Component*>> buildStack;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::function<void()>> launchHooks;
    bool launched = false;
    std::string activeScene;
    std::string pendingSceneName;
    std::shared_ptr<const Template> pendingScene;
    uint64_t nextSerial = 1;
    // The record of noted changes (NoteChange): the held part, whose first
    // entry has the number `notedBase`, and how far the furthest reader read.
    std::vector<GameObject*> noted;
    uint64_t notedBase = 1;
    uint64_t notedRead = 1;
};

// Not part of the state: it never goes back, so no walk kept from before a reset reads as current.
uint64_t gStructureVersion = 1;

State& S() {
    // Never freed: static handles and hooks may touch it at exit.
    static State* state = new State();
    return *state;
}

}  // namespace

// ---- creation ----

GameObject* World::NewGameObject(std::string name) {
    State& s = S();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    auto transform = std::make_unique<Transform>();
    // Set up by hand rather than through Adopt, so this transform has no place in the update or
    // start lists and gets no Awake call.
    transform->_gameObject = go;
    transform->_isTransform = true;
    transform->_awake = true;
    go->_components.push_back(std::move(transform));
    s.owned.emplace(go, std::move(owned));
    s.roots.push_back(go);
    StructureChanged(go);
    return go;
}

void World::Reparent(GameObject* child, GameObject* parent) {
    State& s = S();
    // The old parent's line loses a child, the new one's gains one.
    StructureChanged(child);
    if (child->_parent != nullptr) {
        auto& siblings = child->_parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), child));
    } else {
        auto it = std::find(s.roots.begin(), s.roots.end(), child);
        if (it != s.roots.end()) s.roots.erase(it);
    }
    child->_parent = parent;
    if (parent != nullptr)
        parent->_children.push_back(child);
    else
        s.roots.push_back(child);
    // The stamping follows _parent, which is why it runs once before the pointer changes and once
    // after.
    StructureChanged(child);
}

uint64_t World::StructureVersion() {
    return gStructureVersion;
}

void World::StructureChanged() {
    ++gStructureVersion;
}

void World::StructureChanged(GameObject* at) {
    ++gStructureVersion;
    // The whole line of parents gets the same number, so a change deep in a tree can be seen at
    // its root, while sibling branches keep their stamps.
    for (GameObject* g = at; g != nullptr; g = g->_parent) g->_shapeStamp = gStructureVersion;
}

void World::NoteChange(GameObject* at) {
    State& s = S();
    // Listed and not yet passed by any reader: every reader will meet it.
    if (at->_noted >= s.notedRead) return;
    // Nobody reads a record this long (a world drawn by no window): it is
    // let go whole, and a reader that comes later learns it lost track.
    constexpr size_t kMost = size_t{1} << 16;
    if (s.noted.size() >= kMost) {
        s.notedBase += s.noted.size();
        s.noted.clear();
        s.notedRead = s.notedBase;
    }
    // Listed again at the end, so the one entry left is the one past every reader.
    if (at->_noted >= s.notedBase) s.noted[at->_noted - s.notedBase] = nullptr;
    at->_noted = s.notedBase + s.noted.size();
    s.noted.push_back(at);
}

bool World::ChangesSince(uint64_t& mark, std::span<GameObject* const>& changed) {
    State& s = S();
    const uint64_t end = s.notedBase + s.noted.size();
    // A record every reader passed is let go once it grew long; a reader
    // still behind it learns that it lost track.
    constexpr size_t kHeld = 1024;
    if (s.notedRead == end && s.noted.size() >= kHeld && mark == end) {
        s.notedBase = end;
        s.noted.clear();
    }
    const bool told = mark >= s.notedBase && mark <= end;
    changed = told ? std::span<GameObject* const>(s.noted).subspan(mark - s.notedBase)
                   : std::span<GameObject* const>();
    mark = end;
    s.notedRead = std::max(s.notedRead, end);
    return told;
}

void World::WakeComponent(Component* c) {
    c->_awake = true;
    c->Awake();
    // Checked after Awake, which may itself have switched the component off.
    if (c->IsActiveAndEnabled()) c->OnEnable();
}

void World::Adopt(Component* c) {
    State& s = S();
    c->_serial = s.nextSerial++;
    c->_order = c->UpdateOrder();
    // Equal orders fall back to the serial, so the older component comes first: adding (0, 3) to
    // (0, 1), (5, 2) puts it between them.
    auto at = std::upper_bound(
        s.updateList.begin(), s.updateList.end(), c, [](const Component* a, const Component* b) {
            return a->_order != b->_order ? a->_order < b->_order : a->_serial < b->_serial;
        });
    s.updateList.insert(at, c);
    s.pendingStart.push_back(c);
    if (!s.buildStack.empty())
        s.buildStack.back().push_back(c);
    else
        WakeComponent(c);
}

void World::ActivationChanged(Component* c) {
    c->OnEnable();
}

void World::BeginBuild() {
    S().buildStack.emplace_back();
}

void World::EndBuild() {
    State& s = S();
    if (s.buildStack.empty()) return;
    // Taken off the stack before waking: a component created by an Awake goes to the enclosing
    // build, or wakes at once when there is none.
    std::vector<Component*> built = std::move(s.buildStack.back());
    s.buildStack.pop_back();
    // Nothing is freed before the end of the frame, so the pointers stay valid.
    for (Component* c : built) WakeComponent(c);
}

void World::MarkPersistent(GameObject* root) {
    root->_persistent = true;
    // Persistent roots come after the scene's.
    StructureChanged(root);
}

void World::RetireTransform(std::unique_ptr<Transform> old) {
    // Handles let go at once, so caches fetch the replacement; the memory stays
    // until the end of the frame for raw pointers still in use.
    old->_destroyPending = true;
    detail::HandleTable::Release(old->_slot);
    old->_slot = 0;
    S().retired.push_back(std::move(old));
}

std::vector<GameObject*> World::Roots() {
    State& s = S();
    std::vector<GameObject*> roots;
    roots.reserve(s.roots.size());
    for (GameObject* r : s.roots)
        if (!r->_persistent) roots.push_back(r);
    for (GameObject* r : s.roots)
        if (r->_persistent) roots.push_back(r);
    return roots;
}

// ---- frame phases ----

void World::RunStarts() {
    State& s = S();
    std::vector<Component*> waiting;
    // Index loop: a Start may create components, which start in this same pass.
    for (size_t i = 0; i < s.pendingStart.size(); ++i) {
        Component* c = s.pendingStart[i];
        if (c->_destroyPending || c->_started) continue;
        // Not woken yet or switched off: it is kept for a later pass rather than losing its Start.
        if (!c->_awake || !c->IsActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->_started = true;
        c->Start();
    }
    s.pendingStart = std::move(waiting);
}

void World::RunUpdates() {
    State& s = S();
    // A snapshot: components created during the updates start and update next frame.
    // Its memory is kept from frame to frame.
    std::vector<Component*> snapshot;
    snapshot.swap(s.updateSnapshot);
    snapshot.assign(s.updateList.begin(), s.updateList.end());
    bool dropped = false;
    for (Component* c : snapshot) {
        // Tested just before the call, so a component destroyed or disabled by an earlier Update
        // in this pass is skipped.
        if (!c->_started || c->_destroyPending || !c->_enabled) continue;
        if (!c->_gameObject->ActiveInHierarchy()) continue;
        c->Update();
        dropped |= c->_updateless;
    }
    // Nothing is freed during the updates, so every pointer is still readable.
    if (dropped) std::erase_if(s.updateList, [](const Component* c) { return c->_updateless; });
    s.updateSnapshot.swap(snapshot);
}

// Steps a routine until it reaches a real wait or ends. Starting and finishing nested routines
// costs no frame: an outer routine that yields an inner one runs the inner's first step at once,
// and goes on itself in the same step in which the inner ends.
static void Advance(RoutineEntry* e) {
    for (;;) {
        if (e->finished || e->stack.empty()) {
            e->finished = true;
            return;
        }
        // A shared copy keeps the routine alive if its own step calls StopRoutines, which empties
        // the stack.
        std::shared_ptr<Routine> top = e->stack.back();
        bool yielded = false;
        try {
            yielded = top->MoveNext();
        } catch (const std::exception& error) {
            Log::Error(std::string("routine stopped by an exception: ") + error.what());
            e->finished = true;
        } catch (...) {
            Log::Error("routine stopped by an exception");
            e->finished = true;
        }
        // Also reached when the step stopped its own owner's routines; its yielded value is then
        // ignored. An exception in a nested routine ends the outer ones too.
        if (e->finished) {
            e->stack.clear();
            return;
        }
        if (!yielded) {
            // A finished nested routine hands control back within the same step.
            e->stack.pop_back();
            continue;
        }
        const YieldValue& value = top->Current();
        if (auto* nested = std::get_if<std::shared_ptr<Routine>>(&value)) {
            std::shared_ptr<Routine> inner = *nested;
            if (inner) e->stack.push_back(std::move(inner));
            continue;
        }
        if (auto* seconds = std::get_if<WaitForSeconds>(&value)) {
            e->wait = RoutineEntry::Wait::Seconds;
            // At game time 10 a wait of 2.5 gives 12.5, and the routine goes on in the first pass
            // at or after that time.
            e->resumeAt = Time::GameTime() + seconds->Seconds;
        } else if (std::holds_alternative<WaitForEndOfFrame>(value)) {
            e->wait = RoutineEntry::Wait::EndOfFrame;
        } else if (auto* custom = std::get_if<std::shared_ptr<CustomYieldInstruction>>(&value)) {
            e->wait = RoutineEntry::Wait::Custom;
            e->custom = *custom;
        } else {
            e->wait = RoutineEntry::Wait::NextFrame;
        }
        return;
    }
}

// Looks only at destruction: a disabled or inactive owner does not hold its routines back here.
static bool OwnerRuns(const RoutineEntry& e) {
    Component* owner = e.owner.get();
    return owner != nullptr && !owner->IsDestroyPending();
}

static void DropFinishedRoutines() {
    auto& routines = S().routines;
    std::erase_if(routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
}

void World::StartRoutine(Component* owner, Routine routine) {
    if (owner == nullptr || !routine.Valid()) return;
    State& s = S();
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = owner;
    entry->ownerRaw = owner;
    entry->stack.push_back(std::make_shared<Routine>(std::move(routine)));
    // The first step runs inside this call, and the frame number keeps RunRoutines from giving it
    // a second one in the same frame.
    entry->startedFrame = Time::FrameCount();
    RoutineEntry* e = entry.get();
    s.routines.push_back(std::move(entry));
    Advance(e);
}

void World::StopRoutines(Component* owner) {
    // Marked, not erased: the caller may be one of these routines.
    for (auto& e : S().routines)
        if (e->ownerRaw == owner) {
            e->finished = true;
            e->stack.clear();
            e->custom.reset();
        }
}

int World::RoutineCount() {
    int n = 0;
    for (auto& e : S().routines)
        if (!e->finished) ++n;
    return n;
}

void World::RunRoutines() {
    State& s = S();
    long frame = Time::FrameCount();
    // Goes by index because a step may append routines; those carry this frame's number and are
    // passed over.
    for (size_t i = 0; i < s.routines.size(); ++i) {
        RoutineEntry* e = s.routines[i].get();
        if (e->finished || e->startedFrame == frame || !OwnerRuns(*e)) continue;
        switch (e->wait) {
            case RoutineEntry::Wait::NextFrame:
                Advance(e);
                break;
            case RoutineEntry::Wait::Seconds:
                if (Time::GameTime() >= e->resumeAt) Advance(e);
                break;
            case RoutineEntry::Wait::Custom:
                // An empty instruction counts as done. The old one is let go before the step,
                // which may store a new one.
                if (!e->custom || !e->custom->keepWaiting()) {
                    e->custom.reset();
                    Advance(e);
                }
                break;
            case RoutineEntry::Wait::EndOfFrame:
                break;
        }
    }
    DropFinishedRoutines();
}

void World::RunEndOfFrameRoutines() {
    State& s = S();
    // Routines that start waiting during this pass resume at the next frame's end.
    size_t count = s.routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = s.routines[i].get();
        // The start frame is not tested, so a routine started this frame that waits for its end
        // resumes in this same frame.
        if (e->finished || e->wait != RoutineEntry::Wait::EndOfFrame || !OwnerRuns(*e)) continue;
        e->wait = RoutineEntry::Wait::NextFrame;
        Advance(e);
    }
    DropFinishedRoutines();
}

// ---- destruction ----

void World::RequestDestroy(Object* object) {
    if (object->_destroyPending) return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->_isTransform) {
            Log::Error("a transform cannot be destroyed; destroy its game object");
            return;
        }
        c->_destroyPending = true;
        S().pendingDestroy.push_back(c);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The set is fixed now: children added later are not part of this call.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (g->_destroyPending) continue;
            g->_destroyPending = true;
            // Marked but not queued: ProcessDestroys reaches them through their game object, and
            // the mark alone stops their updates at once.
            for (auto& c : g->_components) c->_destroyPending = true;
            S().pendingDestroy.push_back(g);
            // Pushed backwards so that they are popped in their listed order: children A, B are
            // queued as A, A's subtree, B.
            for (auto it = g->_children.rbegin(); it != g->_children.rend(); ++it) stack.push_back(*it);
        }
    }
}

static void CollectTree(GameObject* go, std::vector<GameObject*>& out,
                        std::unordered_set<const GameObject*>& seen) {
    if (!seen.insert(go).second) return;
    out.push_back(go);
    for (GameObject* child : go->Children()) CollectTree(child, out, seen);
}

void World::ProcessDestroys() {
    State& s = S();
    s.retired.clear();
    while (!s.pendingDestroy.empty()) {
        std::vector<Object*> batch = std::move(s.pendingDestroy);
        s.pendingDestroy.clear();
        StructureChanged();

        // A freed parent cannot leave children behind: anything added under a
        // destroyed object since the call goes with it.
        std::vector<GameObject*> objects;
        std::unordered_set<const GameObject*> seen;
        std::vector<Component*> components;
        for (Object* o : batch)
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                bool ancestorGoing = false;
                for (GameObject* p = go->_parent; p != nullptr; p = p->_parent)
                    if (p->_destroyPending) ancestorGoing = true;
                if (!ancestorGoing) CollectTree(go, objects, seen);
            }
        for (Object* o : batch)
            if (auto* c = dynamic_cast<Component*>(o))
                if (!c->_gameObject->_destroyPending) components.push_back(c);
        for (GameObject* go : objects) {
            go->_destroyPending = true;
            for (auto& c : go->_components) c->_destroyPending = true;
        }

        // Hooks first, while everything in the batch is still readable.
        auto hook = [](Component* c) {
            if (c->_awake && !c->_isTransform) c->OnDestroy();
        };
        for (Component* c : components) hook(c);
        for (GameObject* go : objects) {
            std::vector<Component*> list;
            for (auto& c : go->_components) list.push_back(c.get());
            for (Component* c : list) hook(c);
        }

        // Unlist, then free (children before parents).
        std::unordered_set<const Component*> going(components.begin(), components.end());
        for (GameObject* go : objects)
            for (auto& c : go->_components) going.insert(c.get());
        auto gone = [&](const Component* c) { return going.count(c) != 0; };
        std::erase_if(s.updateList, gone);
        std::erase_if(s.pendingStart, gone);
        for (auto& e : s.routines)
            if (gone(e->ownerRaw)) {
                e->finished = true;
                e->stack.clear();
                e->custom.reset();
            }
        DropFinishedRoutines();
        for (auto& b : s.buildStack) std::erase_if(b, gone);

        for (Component* c : components) {
            StructureChanged(c->_gameObject);
            auto& list = c->_gameObject->_components;
            list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
        }
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            GameObject* go = *it;
            if (go->_parent != nullptr && !go->_parent->_destroyPending) {
                StructureChanged(go->_parent);
                auto& siblings = go->_parent->_children;
                siblings.erase(std::find(siblings.begin(), siblings.end(), go));
            } else if (go->_parent == nullptr) {
                auto root = std::find(s.roots.begin(), s.roots.end(), go);
                if (root != s.roots.end()) s.roots.erase(root);
            }
            if (go->_noted >= s.notedBase) s.noted[go->_noted - s.notedBase] = nullptr;
            s.owned.erase(go);
        }
    }
}

// ---- scenes ----

void World::RequestScene(std::string name, std::shared_ptr<const Template> scene) {
    State& s = S();
    s.pendingSceneName = std::move(name);
    s.pendingScene = std::move(scene);
}

const std::string& World::ActiveSceneName() {
    return S().activeScene;
}

bool World::SceneLoadPending() {
    return S().pendingScene != nullptr;
}

void World::ProcessSceneLoad() {
    State& s = S();
    if (!s.pendingScene) return;
    // Taken out of the state before other code runs, so a scene requested by a hook or an Awake
    // during the load stays pending for the next one.
    std::shared_ptr<const Template> scene = std::move(s.pendingScene);
    s.pendingScene.reset();
    std::string name = std::move(s.pendingSceneName);
    for (GameObject* root : std::vector<GameObject*>(s.roots))
        if (!root->_persistent) RequestDestroy(root);
    ProcessDestroys();
    // OnDestroy hooks above still saw the old name; the Awake calls of the new scene see the new
    // one.
    s.activeScene = std::move(name);
    scene->InstantiateAll(nullptr);
    if (!s.launched) {
        s.launched = true;
        // Hooks run once, after the first scene is built. The copy lets a hook add another, which
        // does not run in this round.
        for (auto& hook : std::vector<std::function<void()>>(s.launchHooks)) hook();
    }
}

void World::AddLaunchHook(std::function<void()> hook) {
    S().launchHooks.push_back(std::move(hook));
}

// Destroys persistent roots as well. Launch hooks, the serial count and the structure version are
// kept, and since launched goes back to false the next scene load runs the hooks again.
void World::Reset() {
    State& s = S();
    // Destruction hooks may create objects; a few passes clear those too.
    for (int pass = 0; pass < 8 && !s.roots.empty(); ++pass) {
        for (GameObject* root : std::vector<GameObject*>(s.roots)) RequestDestroy(root);
        ProcessDestroys();
    }
    if (!s.roots.empty()) Log::Error("World::Reset: destruction hooks keep creating objects");
    s.pendingDestroy.clear();
    s.retired.clear();
    s.routines.clear();
    s.buildStack.clear();
    s.activeScene.clear();
    s.pendingSceneName.clear();
    s.pendingScene.reset();
    s.launched = false;
}

}  // namespace platform
