#pragma once
// The JSON form of a store purchase's receipt text.
#include <string>

#include "platform/codec/JsonRecord.h"

class PurchaseReceipt {
public:
    std::string Store;
    std::string TransactionID;
    std::string Payload;
};
RECORD_FIELDS(PurchaseReceipt, Store, TransactionID, Payload)
