/*
 * Keeps the nodes of the scene tree: parent and child links, active flags and the components each
 * node owns. World carries out creation, reparenting and the waking of components, and is told
 * when the shape changes. Activation spreads down the tree from SetActive or SetParent through
 * NotifyActivated. The pose code relies on the transform being in the first component slot.
 */
#include "platform/object/GameObject.h"

#include <algorithm>

#include "platform/object/Log.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

namespace platform {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    GameObject* go = World::NewGameObject(std::move(name));
    if (parent != nullptr) go->SetParent(parent, false);
    return go;
}

void GameObject::SetLayer(int layer) {
    if (_layer == layer) return;
    _layer = layer;
    World::NoteChange(this);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g != nullptr; g = g->_parent)
        if (!g->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Read before the flag flips, so only a real change to active in the hierarchy notifies.
    // Switching on a child of an inactive parent changes its flag and wakes nothing.
    bool before = ActiveInHierarchy();
    _activeSelf = active;
    World::StructureChanged(this);
    if (!before && ActiveInHierarchy()) NotifyActivated();
}

void GameObject::NotifyActivated() {
    // Copies: an OnEnable may add components or children.
    std::vector<Component*> components;
    for (const auto& c : _components) components.push_back(c.get());
    for (Component* c : components)
        if (!c->_isTransform && c->_awake && c->_enabled) World::ActivationChanged(c);
    std::vector<GameObject*> children = _children;
    // A child that is switched off itself ends the walk there, together with everything below it.
    for (GameObject* child : children)
        if (child->_activeSelf) child->NotifyActivated();
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->_parent != nullptr) g = g->_parent;
    return g;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int GameObject::SiblingIndex() const {
    if (_parent == nullptr) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (_parent == nullptr) return;
    auto& siblings = _parent->_children;
    // Taken out before the clamp, so the index counts places among the other siblings. With A, B,
    // C, moving A to 1 gives B, A, C; moving it to 3 clamps to 2 and gives B, C, A, which
    // SetAsLastSibling relies on.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    World::StructureChanged(this);
}

void GameObject::SetAsLastSibling() {
    if (_parent != nullptr) SetSiblingIndex(_parent->ChildCount());
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g != nullptr; g = g->_parent)
        if (g == ancestor) return true;
    return false;
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // With the parent unchanged the sibling order stays as it is; at most the local pose is reset.
    if (parent == _parent) {
        if (!worldPositionStays) {
            transform()->SetLocalPosition(Vector3::Zero());
            transform()->SetLocalRotation(Quaternion::Identity());
            transform()->SetLocalScale(Vector3::One());
        }
        return true;
    }
    // IsChildOf counts the object itself as a match, so this one test covers both self-parenting
    // and cycles.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + _name + "\" cannot become a child of itself or of its descendant");
        return false;
    }
    bool before = ActiveInHierarchy();
    Transform* t = transform();
    // The world pose has to be read before PlaceUnder, since afterwards the same local values are
    // relative to the new parent.
    Vector3 position = t->Position();
    Quaternion rotation = t->Rotation();
    Vector3 scale = t->LossyScale();
    PlaceUnder(parent);
    if (worldPositionStays) {
        t->SetPosition(position);
        t->SetRotation(rotation);
        Vector3 parentScale = parent != nullptr ? parent->transform()->LossyScale() : Vector3::One();
        // World scale 2 under a parent of scale 4 gives local 0.5. A parent axis of 0 gives 0
        // rather than an infinity or NaN.
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        t->SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    } else {
        t->SetLocalPosition(Vector3::Zero());
        t->SetLocalRotation(Quaternion::Identity());
        t->SetLocalScale(Vector3::One());
    }
    // Comes after the pose is set, so components woken here find the object in its final place.
    if (!before && ActiveInHierarchy()) NotifyActivated();
    return true;
}

void GameObject::PlaceUnder(GameObject* parent) {
    World::Reparent(this, parent);
}

// Consumes one path part per pass: "A/B" finds child A, then B among the children of A. The first
// child with a matching name is taken without backtracking, so a second A that holds the B is not
// tried. Empty parts, as in "/A", "A//B" or "A/", give none.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty()) return nullptr;
        const GameObject* next = nullptr;
        for (const GameObject* child : current->_children)
            if (child->_name == part) {
                next = child;
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) return nullptr;  // trailing slash
    }
    return const_cast<GameObject*>(current);
}

void GameObject::DestroyChildren() {
    // Destroy is deferred, so the list being walked does not shrink under the loop.
    for (GameObject* child : _children) Object::Destroy(child);
}

Transform* GameObject::transform() const {
    return static_cast<Transform*>(_components.front().get());
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    if (!replacement) return;
    Transform* old = transform();
    replacement->CopyFrom(*old);
    replacement->_gameObject = this;
    replacement->_isTransform = true;
    // Moved out first, because assigning over the slot would free the old transform at once, while
    // its memory has to last until the end of the frame.
    std::unique_ptr<Component> previous = std::move(_components.front());
    _components.front() = std::move(replacement);
    World::StructureChanged(this);
    World::NoteChange(this);
    World::RetireTransform(std::unique_ptr<Transform>(static_cast<Transform*>(previous.release())));
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    // The back link and the slot are set before Adopt, since Awake may use gameObject() or look up
    // other components.
    c->_gameObject = this;
    _components.push_back(std::move(component));
    World::StructureChanged(this);
    World::Adopt(c);
    return c;
}

bool GameObject::IsPersistent() const {
    const GameObject* g = this;
    while (g->_parent != nullptr) g = g->_parent;
    // Only the root's flag counts, so an object moved under another root takes on that root's
    // persistence.
    return g->_persistent;
}

}  // namespace platform
