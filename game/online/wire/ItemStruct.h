#pragma once
// The item records that requests carry: one item to add, one owned item by
// its instance, a whole owned row, and the player part of an account upload.
#include "platform/codec/JsonRecord.h"

class ItemStruct {
public:
    int ItemId = 0;  // master-data id
    int CategoryId = 0;     // ServerDefine::ItemCategoryId
    int SubCategoryId = 0;  // ServerDefine::ItemSubCategoryId
    int Level = 0;          // enhancement level
    int R = 0;
    int G = 0;
    int B = 0;
};
RECORD_FIELDS(ItemStruct, ItemId, CategoryId, SubCategoryId, Level, R, G, B)

class ItemMultiStruct {
public:
    int ItemId = 0;
    int MultiId = 0;  // instance number of an owned item
};
RECORD_FIELDS(ItemMultiStruct, ItemId, MultiId)

class ItemDataStruct {
public:
    int ItemId = 0;
    int MultiId = 0;
    int CategoryId = 0;
    int SubCategoryId = 0;
    int Level = 0;
    int Progress = 0;
    int R = 0;
    int G = 0;
    int B = 0;
};
RECORD_FIELDS(ItemDataStruct, ItemId, MultiId, CategoryId, SubCategoryId, Level, Progress, R, G, B)

class PlayerDataStruct {
public:
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;
    int TotalRank = 0;
    int TerevanRank = 0;
};
RECORD_FIELDS(PlayerDataStruct, StoneR, StoneG, StoneB, StoneVezudovFree, TotalRank, TerevanRank)
