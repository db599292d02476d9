/*
 * Builds and empties the queue of characters for one turn. CreateOrder refills it from scratch,
 * and Pop and RemoveOrder shorten it as characters act or drop out. The entries are bare pointers,
 * so a character must be taken out before it is destroyed.
 */
#include "game/dungeon/engine/rules/ActionOrder.h"

#include <algorithm>

#include "game/dungeon/engine/characters/CharacterObject.h"

int ActionOrder::CalcLen(const CharacterObject& player, const CharacterObject& obj) {
    const int dx = obj.X - player.X, dy = obj.Y - player.Y;
    return dx * dx + dy * dy;
}

// The player is queued only when both flags are false, and a player with BiSpeed ends the list
// there. If both flags are true, playerSlowSpeed wins and all the others are queued. The list is
// not filtered for the player, who would be queued twice if it were in there.
void ActionOrder::CreateOrder(CharacterObject& playerObject, const std::vector<CharacterObject*>& characterObjects,
                              bool enemyBiSpeed, bool playerSlowSpeed) {
    _actionOrder.clear();
    if (!enemyBiSpeed && !playerSlowSpeed) _actionOrder.push_back({&playerObject, playerObject.IsNewtral()});
    if (playerObject.BiSpeed) return;
    std::vector<CharacterObject*> sorted = characterObjects;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const CharacterObject* a, const CharacterObject* b) {
        return CalcLen(playerObject, *a) < CalcLen(playerObject, *b);
    });
    for (CharacterObject* c : sorted)
        if (playerSlowSpeed || !enemyBiSpeed || c->BiSpeed) _actionOrder.push_back({c, false});
}

// Erases the first match and does nothing when there is none. Entry pointers obtained from Current
// are invalid after an erase.
void ActionOrder::RemoveOrder(const CharacterObject* obj) {
    const auto it = std::find_if(_actionOrder.begin(), _actionOrder.end(),
                                 [obj](const Action& a) { return a.characterObject == obj; });
    if (it != _actionOrder.end()) _actionOrder.erase(it);
}

CharacterObject* ActionOrder::Pop() {
    if (_actionOrder.empty()) return nullptr;
    CharacterObject* c = _actionOrder.front().characterObject;
    _actionOrder.erase(_actionOrder.begin());
    return c;
}
