/*
 * Gives every object a handle slot and an instance id for its lifetime, and forwards destruction
 * and persistence requests to World. The constructor acquires the slot and the destructor releases
 * it, which turns old handles stale.
 */
#include "platform/object/Object.h"

#include "platform/object/World.h"

namespace platform {

namespace detail {
void HandleTable::Acquire(Object* object, uint32_t& slot, uint32_t& generation) {
    if (_entries == nullptr) {
        // Never freed: handles may be read by static objects at exit.
        _entries = new std::vector<Entry>(1);
        _free = new std::vector<uint32_t>();
    }
    if (!_free->empty()) {
        slot = _free->back();
        _free->pop_back();
    } else {
        // The table starts with one unused entry, so the first object gets slot 1 and slot 0 can
        // mean none.
        slot = static_cast<uint32_t>(_entries->size());
        _entries->emplace_back();
    }
    Entry& e = (*_entries)[slot];
    e.object = object;
    generation = e.generation;
}

void HandleTable::Release(uint32_t slot) {
    if (_entries == nullptr || slot == 0 || slot >= _entries->size()) return;
    Entry& e = (*_entries)[slot];
    e.object = nullptr;
    // Makes older handles fail: one holding generation 1 no longer matches once the entry is at 2.
    ++e.generation;
    if (e.generation == 0) e.generation = 1;  // 0 is the generation of the none handle
    _free->push_back(slot);
}
}  // namespace detail

namespace {
uint64_t gNextInstanceId = 1;
}

Object::Object() : _instanceId(gNextInstanceId++) {
    detail::HandleTable::Acquire(this, _slot, _generation);
}

Object::~Object() {
    detail::HandleTable::Release(_slot);
}

void Object::Destroy(Object* object) {
    if (object != nullptr) World::RequestDestroy(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) return;
    // A component stands for its game object; one not yet attached has none and is ignored.
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (go != nullptr) World::MarkPersistent(go->Root());
}

}  // namespace platform
