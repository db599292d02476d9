#pragma once
// Records of the account's transfer to another device and of its name.
#include <string>

#include "game/online/wire/RequestBase.h"
#include "game/online/wire/ResponseBase.h"

class RequestCreateTransferId : public RequestBase {
public:
    int LoginId = 0;  // the saved login id
};
RECORD_FIELDS_DERIVED(RequestCreateTransferId, RequestBase, LoginId)

class ResponseCreateTransferId : public ResponseBase {
public:
    std::string OpenId;
    std::string TransferId;  // the transfer code to show
};
RECORD_FIELDS_DERIVED(ResponseCreateTransferId, ResponseBase, OpenId, TransferId)

class RequestTransfer : public RequestBase {
public:
    int LoginId = 0;         // the account on this device
    std::string TransferId;  // the code typed by the player
};
RECORD_FIELDS_DERIVED(RequestTransfer, RequestBase, LoginId, TransferId)

class ResponseTransfer : public ResponseBase {
public:
    int UniqueId = 0;  // the account taken over
};
RECORD_FIELDS_DERIVED(ResponseTransfer, ResponseBase, UniqueId)

class RequestSetPlayerName : public RequestBase {
public:
    std::string Name;
};
RECORD_FIELDS_DERIVED(RequestSetPlayerName, RequestBase, Name)
