/*
 * Runs the floor's turns, one Update per frame. A frame first decides whether a new action order
 * may be built, then lets the characters at its head choose, then advances everyone's act, and
 * last removes the dead. The listed characters and the action order refer to the same objects, so
 * whatever takes a character out of the list must take it out of the order too. The player is held
 * apart from the list, so the searches and checks over Characters() do not see it.
 */
#include "game/dungeon/engine/characters/CharacterManager.h"

#include <algorithm>

#include "game/dungeon/engine/characters/CharacterObject.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/rules/TurnSystem.h"
#include "game/dungeon/map/MapData.h"
#include "game/dungeon/map/MapObject.h"

// Returns a fresh vector of plain pointers with empty references left out, so a loop over it stays
// valid even if the list itself grows or shrinks meanwhile.
std::vector<CharacterObject*> CharacterManager::Characters() const {
    std::vector<CharacterObject*> list;
    list.reserve(_characterObjects.size());
    for (const auto& c : _characterObjects)
        if (CharacterObject* character = c.get()) list.push_back(character);
    return list;
}

void CharacterManager::Clear() {
    for (const auto& c : _characterObjects)
        if (c) platform::Object::Destroy(c->gameObject());
    _characterObjects.clear();
    // The queued actions refer to the characters just destroyed, so they must go as well.
    _actionOrder.Clear();
}

void CharacterManager::Add(BasicObject* basicObject) {
    if (auto* c = dynamic_cast<CharacterObject*>(basicObject)) _characterObjects.emplace_back(c);
}

// Unlike Clear and Destroy, this leaves the scene object alive and only forgets the character. The
// order is cleaned even when the list did not hold it.
void CharacterManager::Remove(BasicObject* basicObject) {
    auto* c = dynamic_cast<CharacterObject*>(basicObject);
    if (!c) return;
    const auto it = std::find(_characterObjects.begin(), _characterObjects.end(), c);
    if (it != _characterObjects.end()) _characterObjects.erase(it);
    _actionOrder.RemoveOrder(c);
}

// Compares the standing cell, not the target cell of a step under way.
BasicObject* CharacterManager::Find(int x, int y) {
    for (CharacterObject* c : Characters())
        if (c->X == x && c->Y == y) return c;
    return nullptr;
}

bool CharacterManager::IsEnemyBiSpeed() const {
    for (CharacterObject* c : Characters())
        if (c->BiSpeed) return true;
    return false;
}

// True for an empty list, so a floor with nobody else on it never blocks the player's input.
bool CharacterManager::IsEnemyActEnd() const {
    for (CharacterObject* c : Characters())
        if (!c->IsActEnd()) return false;
    return true;
}

bool CharacterManager::IsEnemyAlive() const {
    for (CharacterObject* c : Characters())
        if (c->Type == CharacterObject::CharacterType::Enemy) return true;
    return false;
}

platform::Vector3 CharacterManager::GetNearEnemyPos(const platform::Vector3& position) const {
    const CharacterObject* best = nullptr;
    float bestDistance = 0.0f;
    for (CharacterObject* c : Characters()) {
        if (c->Type != CharacterObject::CharacterType::Enemy) continue;
        const platform::Vector3 d = c->GetPosition() - position;
        // The squared distance ranks the same as the real one and saves the root.
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!best || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best ? const_cast<CharacterObject*>(best)->GetPosition() : position;
}

// Both grids are wiped but only MapLayer is marked again; MapBlock stays at None throughout. The
// player counts at its target cell, the others where they stand.
void CharacterManager::ResetMapLayer(MapObject& mapObject) {
    for (MapData* grid : {&mapObject.MapLayer(), &mapObject.MapBlock()})
        for (MapChip& chip : grid->GetMapChips()) chip.SetChipType(MapChip::ChipType::None);
    MapData& layer = mapObject.MapLayer();
    const auto mark = [&layer](int x, int y) {
        if (layer.IsInside(x, y)) layer.GetMapChip(x, y).SetChipType(MapChip::ChipType::Object);
    };
    if (CharacterObject* player = _playerObject.get()) mark(player->TargetX, player->TargetY);
    for (CharacterObject* c : Characters()) mark(c->X, c->Y);
}

void CharacterManager::Update(GameEngine* gameEngine) {
    CharacterObject* player = _playerObject.get();
    if (!player || !gameEngine) return;
    TurnSystem& turnSystem = gameEngine->TurnSystem();

    // Starting a turn.
    if (gameEngine->PlayerDeath()) {
        // With the player dead the waiting actions are dropped and no order is built, while the
        // acts below still play on.
        _actionOrder.Clear();
    } else {
        InputController::SetCurrentPermissionClick(turnSystem.IsPermissionTurn());
        if (turnSystem.IsPermissionTurn() && IsEnemyActEnd()) {
            // While a listed character has BiSpeed, an order is built without asking the player
            // for input; it only waits for the player's act to end.
            if (IsEnemyBiSpeed()) {
                if (player->IsActEnd()) _actionOrder.CreateOrder(*player, Characters(), true, player->SlowSpeed);
            } else if (player->InputUpdate(gameEngine)) {
                _actionOrder.CreateOrder(*player, Characters(), false, player->SlowSpeed);
            }
        }
    }

    // Letting the order act; a player being hit holds everyone.
    if (!player->IsDamage()) {
        // Several characters can choose within one frame: SetStep leaves IsNextProcess true, so a
        // walker is popped at once and the next one starts beside it. A hit reaction sets the flag
        // false, and the order then waits until AnimationUpdate raises it again.
        while (ActionOrder::Action* head = _actionOrder.Current()) {
            CharacterObject* c = head->characterObject;
            if (!head->finishInputUpdate) {
                if (c->IsDamage()) break;
                c->InputUpdate(gameEngine);
                // The input step may have rebuilt the order: look at the head again.
                if (ActionOrder::Action* again = _actionOrder.Current(); again && again->characterObject == c)
                    again->finishInputUpdate = true;
                else
                    continue;
            }
            if (!c->IsNextProcess) break;
            _actionOrder.Pop();
        }
    }

    // Acts advance for everyone, dead or not; only the living run their step.
    if (!gameEngine->IsGoal) {
        if (!player->IsDead()) player->Execute(gameEngine);
        player->AnimationUpdate(gameEngine);
        for (CharacterObject* c : Characters()) {
            if (!c->IsDead()) c->Execute(gameEngine);
            c->AnimationUpdate(gameEngine);
        }
    }

    if (_actionOrder.IsEmpty()) turnSystem.Reset();
    // Removal comes last, so nobody is destroyed while the loops above still use their pointers.
    Destroy(gameEngine);
}

void CharacterManager::Destroy(GameEngine*) {
    // The index moves on only when nothing was erased. With a dead character at 1 of three,
    // erasing it shifts the third to 1, and that one is checked next.
    for (std::size_t i = 0; i < _characterObjects.size();) {
        CharacterObject* c = _characterObjects[i].get();
        if (!c || c->IsDead()) {
            if (c) {
                _actionOrder.RemoveOrder(c);
                platform::Object::Destroy(c->gameObject());
            }
            _characterObjects.erase(_characterObjects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
