#pragma once
// The account's owned-item list, in server order. Items are shared: lists
// built from a reply hold the same records and match them by identity.
#include <memory>
#include <vector>

#include "game/online/wire/ItemDataResponse.h"
#include "game/online/wire/ResponseBase.h"
#include "platform/codec/JsonSharedRecord.h"

class ResponseItemData : public ResponseBase {
public:
    std::vector<std::shared_ptr<ItemDataResponse>> Items;
};
RECORD_FIELDS_DERIVED(ResponseItemData, ResponseBase, Items)
