#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace platform {

class Transform;

// A named node of the scene tree. It owns its components; the first one is
// always its transform. Objects are owned by the world, never by the caller:
// keep Ref<GameObject> handles, and Destroy to remove.
class GameObject final : public Object {
public:
    // A new active object with a plain transform: a root of the active scene, or
    // a child of `parent` with a reset local pose (position 0, no rotation, scale 1).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The render layer (see render/LayerMask.h); cameras draw the layers of their mask.
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Components that become effectively active get OnEnable.
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    GameObject* Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // None when out of range.
    GameObject* GetChild(int index) const;
    const std::vector<GameObject*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Keeping the world pose, or resetting the local pose. A null parent makes a
    // root of the active scene. Parenting under itself or a descendant is refused.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;
    // A descendant by slash-separated path of exact names ("SafeArea/DialogUI/OK"); none if absent.
    GameObject* Find(std::string_view path) const;
    // Destroys every current child (deferred); children added afterwards survive.
    void DestroyChildren();

    Transform* transform() const;
    // Replaces the transform by a subclass (the layout rectangle), keeping the
    // local pose. Handles to the old transform read as none at once; its memory
    // is freed at the end of the frame.
    template <class T>
    requires std::is_base_of_v<Transform, T> T* UseTransform() {
        auto owned = std::make_unique<T>();
        T* t = owned.get();
        ReplaceTransform(std::move(owned));
        return t;
    }
    void ReplaceTransform(std::unique_ptr<Transform> transform);

    // Constructs, attaches and wakes a component (unless a template is being built,
    // in which case it wakes with the rest of the copy).
    template <class T>
    requires std::is_base_of_v<Component, T> T* AddComponent() {
        static_assert(!std::is_base_of_v<Transform, T>, "use UseTransform for transforms");
        auto owned = std::make_unique<T>();
        T* c = owned.get();
        AttachComponent(std::move(owned));
        return c;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    // First component that is a T (also through a base class); none if absent.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // First T on this object or below it, depth first; inactive ones too when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Whether the object still carries a T: components whose removal was
    // requested no longer count.
    template <class T>
    bool HasComponent() const {
        for (const auto& c : _components)
            if (!c->IsDestroyPending() && dynamic_cast<T*>(c.get()) != nullptr) return true;
        return false;
    }
    // Deferred like Destroy; false when there is no T.
    template <class T>
    bool RemoveComponent() {
        for (const auto& c : _components)
            if (!c->IsDestroyPending() && dynamic_cast<T*>(c.get()) != nullptr) {
                Object::Destroy(c.get());
                return true;
            }
        return false;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Whether this object's root was marked to outlive scene loads.
    bool IsPersistent() const;

    // The world's structure version (World::StructureVersion) when the shape
    // of this object or of one below it last changed: made, switched on or
    // off, a component attached or freed, a child gained, lost or moved
    // among its siblings. A walk of the shape kept with the stamp stands
    // while the stamp does.
    uint64_t ShapeStamp() const { return _shapeStamp; }

    ~GameObject() override;

private:
    friend class World;
    explicit GameObject(std::string name);
    void PlaceUnder(GameObject* parent);
    void NotifyActivated();

    std::string _name;
    bool _activeSelf = true;
    int _layer = 0;
    bool _persistent = false;
    uint64_t _shapeStamp = 0;
    // Its entry in the world's record of changes (World::NoteChange); below
    // the record's first when not in it.
    uint64_t _noted = 0;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject != nullptr ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace platform

#include "platform/object/Transform.h"
