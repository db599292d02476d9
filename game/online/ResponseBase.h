#pragma once
// Base of every reply of the web service and of the local server.
#include "platform/codec/JsonRecord.h"

class ResponseBase {
public:
    virtual ~ResponseBase() = default;

    // 0 is success; every other value is failure. A reply without it fails.
    int ResCode = -1;
    // The code the next request must carry.
    int NextCode = -1;
};
RECORD_FIELDS(ResponseBase, ResCode, NextCode)
