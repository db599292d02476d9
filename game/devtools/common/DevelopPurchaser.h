#pragma once
// The store purchase component a development scene works with: one on the
// scene's own object when the scene has one, else the game's own (on the
// network system), since the store serves one purchaser at a time.
#include "game/online/NetworkSystem.h"
#include "game/online/shop/Purchaser.h"
#include "platform/object/Component.h"

inline Purchaser* DevelopPurchaser(const platform::Component& owner) {
    if (Purchaser* own = owner.GetComponent<Purchaser>()) return own;
    NetworkSystem* network = NetworkSystem::Instance();
    return network ? network->Purchaser() : nullptr;
}
