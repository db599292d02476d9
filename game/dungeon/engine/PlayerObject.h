#pragma once
// The player's character. What exists so far: the player's marks, its death
// flag (life reached 0), which the turn processing and the run's play state
// read, and its bag with the equipped weapon and armour that the bag's control
// holds, which the item icons read to compare an item with the equipped one;
// the turn input, damage, pick-up, revival and equipment build on this.
#include <memory>

#include "game/dungeon/engine/CharacterObject.h"
#include "game/items/model/ItemBag.h"

class ItemData;

class PlayerObject : public CharacterObject {
public:
    PlayerObject() {
        Type = CharacterType::Player;
        PlayerFlg = true;
        Param = std::make_shared<PlayerParam>();
    }

    // Fallen: life reached 0 (the death act may still be playing).
    bool IsDeath() const { return _death; }
    void SetDeath(bool death) { _death = death; }
    // Retiring: life 0 and the death act, which ends in Dead.
    void SetGameover(GameEngine* gameEngine) {
        SetLife(gameEngine, 0, false);
        _death = true;
        StartHitReaction(gameEngine, false, Direction, true, false);
    }

    // A heal from the drain and defeat-recovery passives.
    void DrainLife(GameEngine* gameEngine, int recoverLife) { SetLife(gameEngine, Param->Life + recoverLife, true); }
    // The colour gained from a defeated enemy, raised by the experience
    // passives of weapon then armour; it is added to the status too.
    ColorRGB GetExpColor(const ColorRGB& color);

    ::ItemBag& ItemBag() { return _itemBag; }
    // The item of the bag icon equipped as weapon (armour); none when nothing is.
    std::shared_ptr<ItemData> WeaponItem() const;
    std::shared_ptr<ItemData> ArmorItem() const;

private:
    bool _death = false;
    ::ItemBag _itemBag;
};
