/*
 * Keeps a list of references in the order of Add, which is also the order of Update and Find.
 * References whose object is gone stay listed and are skipped.
 */
#include "game/dungeon/engine/objects/BasicObjectManager.h"

#include <algorithm>

#include "game/dungeon/engine/objects/BasicObject.h"

void BasicObjectManager::Clear() {
    for (const auto& o : _basicObjects)
        if (o) platform::Object::Destroy(o->gameObject());
    _basicObjects.clear();
}

void BasicObjectManager::Add(BasicObject* basicObject) {
    // Null is ignored but duplicates are not: an object added twice executes twice per Update.
    if (basicObject) _basicObjects.emplace_back(basicObject);
}

void BasicObjectManager::Remove(BasicObject* basicObject) {
    const auto it = std::find(_basicObjects.begin(), _basicObjects.end(), basicObject);
    if (it != _basicObjects.end()) _basicObjects.erase(it);
}

void BasicObjectManager::Update(GameEngine* gameEngine) {
    // Copied: an object may add or remove objects while it runs.
    const std::vector<platform::Ref<BasicObject>> objects = _basicObjects;
    // An object added during this pass first runs in the next one.
    for (const auto& o : objects)
        if (BasicObject* object = o.get()) object->Execute(gameEngine);
}

BasicObject* BasicObjectManager::Find(int x, int y) {
    for (const auto& o : _basicObjects)
        if (BasicObject* object = o.get(); object && object->X == x && object->Y == y) return object;
    return nullptr;
}
