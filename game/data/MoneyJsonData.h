/*
 * Each concrete record sets its own item type on construction, since the records carry no type tag
 * to read it from.
 */
#pragma once
// Coins and stones: items worth an amount rather than a colour.
#include "game/data/ItemJsonData.h"

class MoneyJsonData : public ItemJsonData {
protected:
    // Protected, so a plain money record cannot be created on its own, only as part of a derived
    // one.
    MoneyJsonData() = default;
};
RECORD_FIELDS_BASE_ONLY(MoneyJsonData, ItemJsonData)

class CoinJsonData : public MoneyJsonData {
public:
    CoinJsonData() { Type = ItemType::Coin; }

    int CoinCount = 0;
};
RECORD_FIELDS_DERIVED(CoinJsonData, MoneyJsonData, CoinCount)

class StoneJsonData : public MoneyJsonData {
public:
    StoneJsonData() { Type = ItemType::Stone; }

    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudov = 0;
};
RECORD_FIELDS_DERIVED(StoneJsonData, MoneyJsonData, StoneR, StoneG, StoneB, StoneVezudov)
