#pragma once
// Base of every request to the web service and to the local server, and the
// header record that repeats its two fields beside each request.
#include "platform/codec/JsonRecord.h"

class RequestBase {
public:
    virtual ~RequestBase() = default;

    // The account's server-side id, taken from the login reply.
    int UniqueId = 0;
    // The NextCode of the last reply, sent with the next request.
    int NextCode = -1;
};
RECORD_FIELDS(RequestBase, UniqueId, NextCode)

// Sent as "HeaderData": a copy of the request's two base fields.
class RequestHeader : public RequestBase {};
RECORD_FIELDS_BASE_ONLY(RequestHeader, RequestBase)
