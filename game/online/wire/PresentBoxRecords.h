#pragma once
// Records of the present box: its list, receiving it, and whether it holds
// anything.
#include <vector>

#include "game/online/wire/RequestBase.h"
#include "game/online/wire/ResponseBase.h"

class RequestGetPresentBoxList : public RequestBase {};
RECORD_FIELDS_BASE_ONLY(RequestGetPresentBoxList, RequestBase)

class PresentItemDataResponse {
public:
    int ItemId = 0;
    int CategoryId = 0;
    int SubCategoryId = 0;
    int StoneCount = 0;  // stones in the present
    int Level = 0;
    int R = 0;
    int G = 0;
    int B = 0;
    int ReasonId = 0;  // why it was given; the service's own numbers
};
RECORD_FIELDS(PresentItemDataResponse, ItemId, CategoryId, SubCategoryId, StoneCount, Level, R, G, B, ReasonId)

class ResponseGetPresentBoxList : public ResponseBase {
public:
    std::vector<PresentItemDataResponse> Items;
};
RECORD_FIELDS_DERIVED(ResponseGetPresentBoxList, ResponseBase, Items)

// Receives the box's contents.
class RequestGetPresentBox : public RequestBase {
public:
    int Platform = 0;
};
RECORD_FIELDS_DERIVED(RequestGetPresentBox, RequestBase, Platform)

// Balances after receiving.
class ResponseGetPresentBox : public ResponseBase {
public:
    int StoneR = 0;
    int StoneG = 0;
    int StoneB = 0;
    int StoneVezudovFree = 0;
    int StoneVezudov = 0;
};
RECORD_FIELDS_DERIVED(ResponseGetPresentBox, ResponseBase, StoneR, StoneG, StoneB, StoneVezudovFree, StoneVezudov)

class RequestIsAvailablePresentBox : public RequestBase {};
RECORD_FIELDS_BASE_ONLY(RequestIsAvailablePresentBox, RequestBase)

class ResponseIsAvailablePresentBox : public ResponseBase {
public:
    bool Available = false;  // the box holds something
};
RECORD_FIELDS_DERIVED(ResponseIsAvailablePresentBox, ResponseBase, Available)
