#pragma once
// The floor's characters other than the player, and the turn processing:
// building the action order when a turn may start, letting the ordered
// characters choose their actions one after the other, advancing every act,
// and removing the dead.
#include <vector>

#include "game/dungeon/engine/rules/ActionOrder.h"
#include "game/dungeon/engine/objects/BasicObjectManager.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"

class CharacterObject;
class MapObject;
class PlayerObject;

class CharacterManager : public BasicObjectManager {
public:
    bool IsActionEmpty() const { return _actionOrder.IsEmpty(); }
    void SetPlayer(CharacterObject* playerObject) { _playerObject = playerObject; }
    CharacterObject* Player() const { return _playerObject.get(); }

    // Destroys every listed character's scene object; the player stays.
    void Clear() override;
    // Characters only; other objects are ignored.
    void Add(BasicObject* basicObject) override;
    void Remove(BasicObject* basicObject) override;
    void Update(GameEngine* gameEngine) override;
    BasicObject* Find(int x, int y) override;

    // Occupancy from scratch: the player's target cell and every listed
    // character's cell become Object.
    void ResetMapLayer(MapObject& mapObject);
    bool IsEnemyBiSpeed() const;
    bool IsEnemyActEnd() const;
    bool IsEnemyAlive() const;
    // The nearest enemy's world position (first of equals), or `position`.
    platform::Vector3 GetNearEnemyPos(const platform::Vector3& position) const;
    void Destroy(GameEngine* gameEngine);

    const ActionOrder& Order() const { return _actionOrder; }
    std::vector<CharacterObject*> Characters() const;

private:
    platform::Ref<CharacterObject> _playerObject;
    std::vector<platform::Ref<CharacterObject>> _characterObjects;
    ActionOrder _actionOrder;
};
