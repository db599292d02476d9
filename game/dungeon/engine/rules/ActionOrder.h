#pragma once
// The queue of characters that act in the current turn: the player first,
// then the others nearest first.
#include <vector>

class CharacterObject;

class ActionOrder {
public:
    struct Action {
        CharacterObject* characterObject = nullptr;
        bool finishInputUpdate = false;  // the character has chosen its action this turn
        void Init() {
            characterObject = nullptr;
            finishInputUpdate = false;
        }
    };

    bool IsEmpty() const { return _actionOrder.empty(); }
    // Squared grid distance, in 32-bit integers.
    static int CalcLen(const CharacterObject& player, const CharacterObject& obj);
    void Clear() { _actionOrder.clear(); }
    // An ordinary turn: [player, others by distance]; the player's extra action:
    // [player]; an extra turn of fast characters: [those with BiSpeed]; a turn
    // the slow player loses: [others]. Characters at equal distance keep their
    // list order, so a seeded run replays exactly.
    void CreateOrder(CharacterObject& playerObject, const std::vector<CharacterObject*>& characterObjects,
                     bool enemyBiSpeed, bool playerSlowSpeed);
    void RemoveOrder(const CharacterObject* obj);
    // The head entry, or none.
    Action* Current() { return _actionOrder.empty() ? nullptr : &_actionOrder.front(); }
    // Removes the head entry and returns its character, or none.
    CharacterObject* Pop();
    const std::vector<Action>& Entries() const { return _actionOrder; }

private:
    std::vector<Action> _actionOrder;
};
