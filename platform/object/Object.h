#pragma once
#include <cstdint>
#include <vector>

namespace platform {

template <class T>
class Ref;
class Object;

namespace detail {
// Slot table behind Ref: a slot is reused only with a new generation, so a
// handle to a freed object can never see its successor.
class HandleTable {
public:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        if (_entries == nullptr || slot == 0 || slot >= _entries->size()) return nullptr;
        const Entry& e = (*_entries)[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static void Acquire(Object* object, uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);

private:
    static inline std::vector<Entry>* _entries = nullptr;
    static inline std::vector<uint32_t>* _free = nullptr;
};
}  // namespace detail

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Deferred to the end of the frame. A game object takes its children with it
    // (those it has at the call); a component is removed from its object.
    // Destroying twice, or destroying none, is harmless.
    static void Destroy(Object* object);
    template <class T>
    static void Destroy(const Ref<T>& ref);
    // Keeps the root of the object's tree (and so all of it) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // True from the Destroy call until the object is gone.
    bool IsDestroyPending() const { return _destroyPending; }
    // Unique for the run, never reused.
    uint64_t InstanceId() const { return _instanceId; }

private:
    template <class T>
    friend class Ref;
    friend class World;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    uint64_t _instanceId = 0;
    bool _destroyPending = false;
};

}  // namespace platform
