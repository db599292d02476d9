#pragma once
// Records of stone balances: adding, spending, exchanging and buying stones,
// the player data, and the exchange list.
#include <string>
#include <vector>

#include "game/online/wire/ItemStruct.h"
#include "game/online/wire/RequestBase.h"
#include "game/online/wire/ResponseBase.h"

// GetStone (amounts to add) and UseStone (amounts to spend).
class RequestStone : public RequestBase {
public:
    int Platform = 0;
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;  // free rainbow stones
    int StoneVezudov = 0;      // bought rainbow stones
};
RECORD_FIELDS_DERIVED(RequestStone, RequestBase, Platform, StoneR, StoneG, StoneB, StoneVezudovFree, StoneVezudov)

// Balances after the operation.
class ResponseStone : public ResponseBase {
public:
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;
    int StoneVezudov = 0;
};
RECORD_FIELDS_DERIVED(ResponseStone, ResponseBase, StoneR, StoneG, StoneB, StoneVezudovFree, StoneVezudov)

class RequestExchangeStone : public RequestBase {
public:
    int Platform = 0;
    int GetStoneR = 0;
    int GetStoneG = 0;
    int GetStoneB = 0;
    // All zeros unless an item is received.
    ItemStruct GetItem;
    int GetItemCount = 0;
    // Rainbow stones paid, free ones first.
    int UseStoneVezudovFree = 0;
    int UseStoneVezudov = 0;
};
RECORD_FIELDS_DERIVED(RequestExchangeStone, RequestBase, Platform, GetStoneR, GetStoneG, GetStoneB, GetItem,
                      GetItemCount, UseStoneVezudovFree, UseStoneVezudov)

// Sent by form POST.
class RequestBuyStone : public RequestBase {
public:
    std::string Receipt;  // the store's receipt of one purchase
    int Platform = 0;
};
RECORD_FIELDS_DERIVED(RequestBuyStone, RequestBase, Receipt, Platform)

class ResponseBuyStone : public ResponseBase {
public:
    bool Success = false;  // the receipt was accepted
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;
    int StoneVezudov = 0;
};
RECORD_FIELDS_DERIVED(ResponseBuyStone, ResponseBase, Success, StoneR, StoneG, StoneB, StoneVezudovFree,
                      StoneVezudov)

class RequestGetPlayerData : public RequestBase {
public:
    int Platform = 0;
};
RECORD_FIELDS_DERIVED(RequestGetPlayerData, RequestBase, Platform)

class ResponseGetPlayerData : public ResponseBase {
public:
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;
    int StoneVezudov = 0;
    int TotalRank = 0;
    // The player's world-tree rank.
    int TerevanRank = 0;
};
RECORD_FIELDS_DERIVED(ResponseGetPlayerData, ResponseBase, StoneR, StoneG, StoneB, StoneVezudovFree, StoneVezudov,
                      TotalRank, TerevanRank)

class RequestGetExchangeItemList : public RequestBase {};
RECORD_FIELDS_BASE_ONLY(RequestGetExchangeItemList, RequestBase)

class ExchangeItemDataResponse {
public:
    int ItemId = 0;  // an item, or -1, -2, -3 for red, green, blue stones
    int Rate = 0;    // units received per exchange
    int Price = 0;   // rainbow stones per exchange
};
RECORD_FIELDS(ExchangeItemDataResponse, ItemId, Rate, Price)

class ResponseGetExchangeItemList : public ResponseBase {
public:
    std::vector<ExchangeItemDataResponse> Items;
};
RECORD_FIELDS_DERIVED(ResponseGetExchangeItemList, ResponseBase, Items)
