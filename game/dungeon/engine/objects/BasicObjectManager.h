#pragma once
// The grid objects of a floor that are not characters (the goal), updated
// once per frame by the engine. The character manager derives from it.
#include <vector>

#include "platform/object/Ref.h"

class BasicObject;
class GameEngine;

class BasicObjectManager {
public:
    virtual ~BasicObjectManager() = default;

    // Destroys every listed object's scene object, then empties the list.
    virtual void Clear();
    virtual void Add(BasicObject* basicObject);
    // The first occurrence; nothing is destroyed.
    virtual void Remove(BasicObject* basicObject);
    virtual void Update(GameEngine* gameEngine);
    // The first listed object on (x, y), or none.
    virtual BasicObject* Find(int x, int y);

private:
    std::vector<platform::Ref<BasicObject>> _basicObjects;
};
