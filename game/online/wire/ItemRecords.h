#pragma once
// Records of the account's item stock: adding, selling, consuming, listing,
// enhancing, locking, and the whole-account upload of the development scenes.
#include <vector>

#include "game/online/wire/ItemStruct.h"
#include "game/online/wire/RequestBase.h"
#include "game/online/wire/ResponseBase.h"

class RequestGetItem : public RequestBase {
public:
    std::vector<ItemStruct> Items;  // items to add to the account
};
RECORD_FIELDS_DERIVED(RequestGetItem, RequestBase, Items)

class RequestSaleItem : public RequestBase {
public:
    std::vector<ItemMultiStruct> Items;  // owned items to sell
};
RECORD_FIELDS_DERIVED(RequestSaleItem, RequestBase, Items)

class RequestGetItemList : public RequestBase {};
RECORD_FIELDS_BASE_ONLY(RequestGetItemList, RequestBase)

class RequestUseItem : public RequestBase {
public:
    std::vector<ItemMultiStruct> Items;  // owned items to consume
};
RECORD_FIELDS_DERIVED(RequestUseItem, RequestBase, Items)

// One enhancement.
class RequestStrongItem : public RequestBase {
public:
    int ItemId = 0;
    int MultiId = 0;
    int Strong = 0;  // the new enhancement level
    int R = 0;       // the new colour
    int G = 0;
    int B = 0;
    int UseStoneR = 0;
    int UseStoneG = 0;
    int UseStoneB = 0;
    int UseStoneVezudovFree = 0;
    int UseStoneVezudov = 0;
    int MaterialItemId = 0;  // the item consumed as material
    int MaterialMultiId = 0;
    int Platform = 0;
};
RECORD_FIELDS_DERIVED(RequestStrongItem, RequestBase, ItemId, MultiId, Strong, R, G, B, UseStoneR, UseStoneG,
                      UseStoneB, UseStoneVezudovFree, UseStoneVezudov, MaterialItemId, MaterialMultiId, Platform)

// Balances after paying.
class ResponseStrongItem : public ResponseBase {
public:
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;
    int StoneVezudov = 0;
};
RECORD_FIELDS_DERIVED(ResponseStrongItem, ResponseBase, StoneR, StoneG, StoneB, StoneVezudovFree, StoneVezudov)

class RequestUpdateItemLock : public RequestBase {
public:
    int ItemId = 0;
    int MultiId = 0;
    bool LockFlg = false;  // true locks, false unlocks
};
RECORD_FIELDS_DERIVED(RequestUpdateItemLock, RequestBase, ItemId, MultiId, LockFlg)

// A whole account at once; sent only by the development scenes.
class RequestUploadDatabase : public RequestBase {
public:
    PlayerDataStruct PlayerData;
    std::vector<ItemDataStruct> Items;
};
RECORD_FIELDS_DERIVED(RequestUploadDatabase, RequestBase, PlayerData, Items)
