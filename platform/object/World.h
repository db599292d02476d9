#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/routine/Routine.h"

namespace platform {

class Template;

// The store of every live game object, the lifecycle lists and the phases of
// the frame that belong to objects. Back ends drive it through FrameLoop; game
// code uses GameObject, Component, SceneManager and FindObjectOfType instead.
class World {
public:
    // Frame phases, in the order FrameLoop runs them.
    static void RunStarts();
    static void RunUpdates();
    static void RunRoutines();
    static void RunEndOfFrameRoutines();
    static void ProcessDestroys();
    static void ProcessSceneLoad();

    // Destroys everything now (destruction hooks included) and forgets the
    // active scene; for tests and the end of a run.
    static void Reset();

    // Roots in order: the active scene's first, then the persistent ones.
    static std::vector<GameObject*> Roots();

    // While a template copy is being built, new components do not wake; the
    // builder wakes the whole copy at once.
    static void BeginBuild();
    static void EndBuild();

    // Object creation and destruction (used by GameObject/Object).
    static GameObject* NewGameObject(std::string name);
    static void Adopt(Component* component);
    static void RequestDestroy(Object* object);
    static void MarkPersistent(GameObject* root);
    // Moves an object under `parent` (last sibling), or to the end of the roots.
    static void Reparent(GameObject* child, GameObject* parent);
    static void RetireTransform(std::unique_ptr<Transform> old);
    static void ActivationChanged(Component* component);
    static void WakeComponent(Component* component);
    // Changes whenever the tree's shape may have: objects made or freed,
    // moved under another parent or among their siblings, switched on or off,
    // roots marked persistent, components attached or freed, a transform
    // replaced. Walks of the tree that read only the shape keep their result
    // while it stands.
    static uint64_t StructureVersion();
    static void StructureChanged();
    // The same, for a change at `at`: it and its ancestors take the new
    // version as their shape stamp (GameObject::ShapeStamp).
    static void StructureChanged(GameObject* at);
    // What a drawer collects from an object changed without its shape: its
    // local pose (and with it the world poses below it), its layer, or a
    // component's enabled flag or what a renderer sorts or shows by. The
    // world keeps a record of such objects, each listed once however often
    // noted, until a reader has passed it; a freed one is struck out.
    static void NoteChange(GameObject* at);
    // The objects noted since `mark` (some struck out as null), moving
    // `mark` to the present. False when the record no longer reaches back
    // to `mark` (or it was never read): anything may have changed.
    // The span lasts until the next note or reading.
    static bool ChangesSince(uint64_t& mark, std::span<GameObject* const>& changed);

    static void StartRoutine(Component* owner, Routine routine);
    static void StopRoutines(Component* owner);
    static int RoutineCount();

    // The launch hooks run once, after the first scene has been built and woken.
    static void AddLaunchHook(std::function<void()> hook);

    // Scene bookkeeping for SceneManager.
    static void RequestScene(std::string name, std::shared_ptr<const Template> scene);
    static const std::string& ActiveSceneName();
    static bool SceneLoadPending();
};

// Searches every loaded scene, persistent objects included, for a component of
// type T on an object active in hierarchy; depth first in root order.
template <class T>
T* FindObjectOfType() {
    for (GameObject* root : World::Roots())
        if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

}  // namespace platform
