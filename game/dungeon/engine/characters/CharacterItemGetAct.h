#pragma once
// Picking up the item the player stands on: at least half a second, and
// until the pick-up (with any discard choice) has finished.
#include "game/dungeon/engine/characters/CharacterAct.h"
#include "platform/object/Ref.h"

class ItemObject;

class CharacterItemGetAct : public CharacterAct {
public:
    static constexpr float MinTime = 0.5f;

    CharacterItemGetAct() : CharacterAct(ActType::ItemGet) {}

    // Locks the dungeon input; the pick-up releases it.
    void Setup(ItemObject* itemObject);
    void Start(GameEngine* gameEngine, CharacterObject& characterObject) override;
    void Execute(GameEngine* gameEngine, CharacterObject& characterObject) override;
    bool IsEnd() const override { return _time > MinTime && *_finish; }

private:
    platform::Ref<ItemObject> _item;
    float _time = 0.0f;
    bool _get = false;
    // Shared with the pick-up's callback, which may come after the act was replaced.
    std::shared_ptr<bool> _finish = std::make_shared<bool>(false);
};
