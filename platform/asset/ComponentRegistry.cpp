/*
 * Holds the process-wide table of component types, by name and by C++ type, which static
 * registrars fill through Insert. Insert owns each record and returns a reference, so the
 * registrar can go on adding properties to it. Later look-ups read the record, and AddComponent
 * and UseTransform call its factory: the first refuses transform types, the second refuses
 * everything else.
 */
#include "platform/asset/ComponentRegistry.h"

#include <cstdlib>
#include <unordered_map>

#include "platform/object/Log.h"

namespace platform {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName;
    // Borrowed pointers to the records byName owns; Insert adds to both maps together.
    std::unordered_map<std::type_index, ComponentTypeInfo*> byType;
};
Registry& R() {
    // Filled by static registrars in any order; never freed.
    static Registry* registry = new Registry();
    return *registry;
}
}  // namespace

const PropertyInfo* ComponentTypeInfo::FindProperty(std::string_view property) const {
    auto it = properties.find(property);
    if (it != properties.end()) return &it->second;
    // Depth first, in the order the bases were declared: the first hit wins, and a base with no
    // registration of its own is skipped.
    for (std::type_index base : bases)
        if (const ComponentTypeInfo* info = ComponentRegistry::Find(base))
            if (const PropertyInfo* p = info->FindProperty(property)) return p;
    return nullptr;
}

ComponentTypeInfo& ComponentRegistry::Insert(ComponentTypeInfo info) {
    Registry& r = R();
    if (r.byName.count(info.name) != 0 || r.byType.count(info.type) != 0) {
        // Two registrations of one name or type: a build fault, found at start-up.
        Log::Error("component type registered twice: \"" + info.name + "\"");
        std::abort();
    }
    auto owned = std::make_unique<ComponentTypeInfo>(std::move(info));
    ComponentTypeInfo* p = owned.get();
    // The record lives on the heap, so this pointer and the returned reference stay valid when
    // ownership moves into byName and when either map grows.
    r.byType.emplace(p->type, p);
    r.byName.emplace(p->name, std::move(owned));
    return *p;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto& byName = R().byName;
    auto it = byName.find(name);
    return it != byName.end() ? it->second.get() : nullptr;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) {
    auto& byType = R().byType;
    auto it = byType.find(type);
    return it != byType.end() ? it->second : nullptr;
}

Component* ComponentRegistry::AddComponent(GameObject& object, std::string_view typeName) {
    const ComponentTypeInfo* info = Find(typeName);
    if (info == nullptr || !info->create || info->isTransform) {
        Log::Error("AddComponent: \"" + std::string(typeName) + "\" is not a registered component type");
        return nullptr;
    }
    return object.AttachComponent(info->create());
}

Transform* ComponentRegistry::UseTransform(GameObject& object, std::string_view typeName) {
    const ComponentTypeInfo* info = Find(typeName);
    if (info == nullptr || !info->create || !info->isTransform) {
        Log::Error("UseTransform: \"" + std::string(typeName) + "\" is not a registered transform type");
        return nullptr;
    }
    auto created = info->create();
    // The cast rests on isTransform, which Register derives from is_base_of. Ownership passes from
    // the component pointer to a transform pointer and on to the object.
    auto* t = static_cast<Transform*>(created.release());
    object.ReplaceTransform(std::unique_ptr<Transform>(t));
    return t;
}

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::Transform, "Transform") {
    type.Setter<platform::Vector3>("position", &platform::Transform::SetLocalPosition)
        .Setter<platform::Vector3>("rotation", &platform::Transform::SetLocalEulerAngles)
        .Setter<platform::Vector3>("scale", &platform::Transform::SetLocalScale);
}
