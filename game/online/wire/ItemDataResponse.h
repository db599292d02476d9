#pragma once
// One owned item of the account, as the server lists it.
#include "platform/codec/JsonRecord.h"

class ItemDataResponse {
public:
    int ItemId = 0;
    // Instance number: the same item id can be owned several times.
    int MultiId = 0;
    // ServerDefine::ItemCategoryId and ItemSubCategoryId, as numbers on the wire.
    int CategoryId = 0;
    int SubCategoryId = 0;
    int Level = 0;
    int Progress = 0;
    int R = 0;
    int G = 0;
    int B = 0;
    bool LockFlg = false;
};
RECORD_FIELDS(ItemDataResponse, ItemId, MultiId, CategoryId, SubCategoryId, Level, Progress, R, G, B, LockFlg)
