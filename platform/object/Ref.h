#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/object/Object.h"

namespace platform {

// A generation-checked handle to a game object or component. It reads as none
// once its target has been freed (at the end of the frame of its Destroy).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            const Object* o = target;
            _slot = o->_slot;
            _generation = o->_generation;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _slot(other._slot), _generation(other._generation) {}

    T* get() const { return static_cast<T*>(detail::HandleTable::Lookup(_slot, _generation)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Asking a none handle for a component gives none.
    template <class U>
    U* GetComponent() const {
        T* t = get();
        return t != nullptr ? t->template GetComponent<U>() : nullptr;
    }

    void Reset() { _slot = _generation = 0; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(AsObject()) == static_cast<const void*>(other.AsObject());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;
    const Object* AsObject() const { return detail::HandleTable::Lookup(_slot, _generation); }
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// A checked down-cast: none when the target is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

template <class T>
void Object::Destroy(const Ref<T>& ref) {
    Destroy(ref.get());
}

}  // namespace platform
