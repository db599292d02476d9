#pragma once
// The component registry: type name -> factory and property table, so that
// templates and scenes can name components and set their fields.
//
// A game component registers itself from its .cpp, at global scope:
//
//   class Door : public CustomBehaviour {
//       PLATFORM_REGISTRABLE(Door);   // lets the registration see private fields
//       float _speed = 1.0f;
//       platform::Ref<platform::GameObject> _panel;
//       platform::Ref<Image> _icon;
//   };
//
//   PLATFORM_REGISTER_COMPONENT(Door, "Door") {
//       type.Base<DoorBase>()                 // inherits properties registered for a base
//           .Field("speed", &Door::_speed)    // value from JSON (see JsonValue.h)
//           .Field("panel", &Door::_panel)    // reference: a path in the template
//           .Field("icon", &Door::_icon);     // reference to a component on that path
//   }
//
// The registrar is a static object; the build links OBJECT libraries, so every
// translation unit (and so every registrar) is kept.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/asset/JsonValue.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace platform {

struct PropertyInfo {
    enum class Kind { Value, Reference, ReferenceList };
    Kind kind = Kind::Value;
    // Value: whether the JSON fits (checked when the template loads), and the setter.
    std::function<bool(const Json&)> check;
    std::function<bool(Component&, const Json&)> setValue;
    // Reference(s): the objects named by path; false when a needed component is missing.
    std::function<bool(Component&, GameObject&)> setReference;
    std::function<bool(Component&, const std::vector<GameObject*>&)> setReferences;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Empty for abstract types, which only lend their properties to subclasses.
    std::function<std::unique_ptr<Component>()> create;
    bool isTransform = false;
    std::map<std::string, PropertyInfo, std::less<>> properties;
    std::vector<std::type_index> bases;

    // Own properties first, then those of the registered bases.
    const PropertyInfo* FindProperty(std::string_view property) const;
};

class ComponentRegistry {
public:
    template <class T>
    static ComponentTypeInfo& Register(std::string name) {
        ComponentTypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.isTransform = std::is_base_of_v<Transform, T>;
        return Insert(std::move(info));
    }
    static const ComponentTypeInfo* Find(std::string_view name);
    static const ComponentTypeInfo* Find(std::type_index type);

    // By registered name; none (and an error in the log) for an unknown or abstract type.
    static Component* AddComponent(GameObject& object, std::string_view typeName);
    static Transform* UseTransform(GameObject& object, std::string_view typeName);

private:
    static ComponentTypeInfo& Insert(ComponentTypeInfo info);
};

namespace detail {
template <class>
struct RefTarget {
    static constexpr bool isRef = false;
};
template <class U>
struct RefTarget<Ref<U>> {
    static constexpr bool isRef = true;
    using type = U;
};
template <class>
struct RefListTarget {
    static constexpr bool isRefList = false;
};
template <class U>
struct RefListTarget<std::vector<Ref<U>>> {
    static constexpr bool isRefList = true;
    using type = U;
};

template <class U>
U* PickTarget(GameObject& object) {
    if constexpr (std::is_same_v<U, GameObject>) {
        return &object;
    } else {
        return object.GetComponent<U>();
    }
}
}  // namespace detail

// The describing side of a registration.
template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : _info(info) {}

    template <class M>
    ComponentType& Field(std::string name, M T::*member) {
        PropertyInfo p;
        if constexpr (detail::RefTarget<M>::isRef) {
            using U = typename detail::RefTarget<M>::type;
            p.kind = PropertyInfo::Kind::Reference;
            p.setReference = [member](Component& c, GameObject& target) {
                U* picked = detail::PickTarget<U>(target);
                static_cast<T&>(c).*member = picked;
                return picked != nullptr;
            };
        } else if constexpr (detail::RefListTarget<M>::isRefList) {
            using U = typename detail::RefListTarget<M>::type;
            p.kind = PropertyInfo::Kind::ReferenceList;
            p.setReferences = [member](Component& c, const std::vector<GameObject*>& targets) {
                M list;
                bool all = true;
                for (GameObject* target : targets) {
                    U* picked = target ? detail::PickTarget<U>(*target) : nullptr;
                    all = all && (picked != nullptr || target == nullptr);
                    list.emplace_back(picked);
                }
                static_cast<T&>(c).*member = std::move(list);
                return all;
            };
        } else {
            static_assert(JsonConvertible<M>, "no FromJson for this field type");
            p.kind = PropertyInfo::Kind::Value;
            p.check = [](const Json& j) {
                M probe{};
                return FromJson(j, probe);
            };
            p.setValue = [member](Component& c, const Json& j) {
                return FromJson(j, static_cast<T&>(c).*member);
            };
        }
        _info.properties[std::move(name)] = std::move(p);
        return *this;
    }

    // A value property with its own setter (for setters with side effects).
    ComponentType& Property(std::string name, std::function<bool(T&, const Json&)> set,
                            std::function<bool(const Json&)> check = {}) {
        PropertyInfo p;
        p.kind = PropertyInfo::Kind::Value;
        p.check = check ? std::move(check) : [](const Json&) { return true; };
        p.setValue = [set = std::move(set)](Component& c, const Json& j) {
            return set(static_cast<T&>(c), j);
        };
        _info.properties[std::move(name)] = std::move(p);
        return *this;
    }

    // A value property written through a setter, the JSON read as a V.
    template <class V, class Arg>
    ComponentType& Setter(std::string name, void (T::*set)(Arg)) {
        return Property(
            std::move(name),
            [set](T& c, const Json& j) {
                V v{};
                if (!FromJson(j, v)) return false;
                (c.*set)(std::move(v));
                return true;
            },
            [](const Json& j) {
                V v{};
                return FromJson(j, v);
            });
    }

    // A reference property with its own setter.
    ComponentType& Reference(std::string name, std::function<bool(T&, GameObject&)> set) {
        PropertyInfo p;
        p.kind = PropertyInfo::Kind::Reference;
        p.setReference = [set = std::move(set)](Component& c, GameObject& g) {
            return set(static_cast<T&>(c), g);
        };
        _info.properties[std::move(name)] = std::move(p);
        return *this;
    }

    // Inherits the properties registered for a base class (looked up when used,
    // so registration order across files does not matter).
    template <class B>
    requires std::is_base_of_v<B, T> ComponentType& Base() {
        _info.bases.emplace_back(typeid(B));
        return *this;
    }

private:
    ComponentTypeInfo& _info;
};

template <class T>
struct ComponentRegistration {
    static void Describe(ComponentType<T>& type);
};

namespace detail {
template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentType<T> type(ComponentRegistry::Register<T>(name));
        ComponentRegistration<T>::Describe(type);
    }
};
}  // namespace detail

}  // namespace platform

#define PLATFORM_REGISTRABLE(Type) friend struct ::platform::ComponentRegistration<Type>

#define PLATFORM_REGISTRY_CAT2(a, b) a##b
#define PLATFORM_REGISTRY_CAT(a, b) PLATFORM_REGISTRY_CAT2(a, b)
// Use at global scope in the component's .cpp, followed by the describing body.
#define PLATFORM_REGISTER_COMPONENT(Type, Name)                                                  \
    template <>                                                                                  \
    void platform::ComponentRegistration<Type>::Describe(::platform::ComponentType<Type>& type); \
    static const ::platform::detail::ComponentRegistrar<Type> PLATFORM_REGISTRY_CAT(             \
        _platformComponentRegistrar_, __LINE__){Name};                                           \
    template <>                                                                                  \
    void platform::ComponentRegistration<Type>::Describe(                                        \
        [[maybe_unused]] ::platform::ComponentType<Type>& type)
