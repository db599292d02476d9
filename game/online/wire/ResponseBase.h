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

    // False for a reply read from a document without a NextCode key (or one
    // that did not parse): its -1 is no code of the service's, so the account
    // keeps the one it has. Not part of the wire form.
    bool HasNextCode() const { return _hasNextCode; }
    void SetHasNextCode(bool has) { _hasNextCode = has; }

private:
    bool _hasNextCode = true;
};
RECORD_FIELDS(ResponseBase, ResCode, NextCode)
