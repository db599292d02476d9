#pragma once
// Base of every request record sent to the web service or the local server.
#include "platform/codec/JsonRecord.h"

class RequestBase {
public:
    virtual ~RequestBase() = default;

    int UniqueId = 0;
    int NextCode = -1;
};
RECORD_FIELDS(RequestBase, UniqueId, NextCode)
