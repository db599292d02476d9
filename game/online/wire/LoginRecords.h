#pragma once
// Records of account creation, login and the master-data version check.
#include <cstdint>
#include <string>

#include "game/online/wire/RequestBase.h"
#include "game/online/wire/ResponseBase.h"

class RequestLogin : public RequestBase {
public:
    int LoginId = 0;
    std::string Password;
    int Platform = 0;  // ServerDefine::Platform
    std::string AppVer;  // the client version in decimal
};
RECORD_FIELDS_DERIVED(RequestLogin, RequestBase, LoginId, Password, Platform, AppVer)

class ResponseLogin : public ResponseBase {
public:
    int UniqueId = 0;
    std::string OpenId;  // the public player id
    std::string Name;
    bool Ban = false;  // read only when the login is refused
    int UpdateVer = 0;  // the lowest client version that may play
    int64_t BundleVer = 0;  // version date of the current master data
    int MaxItem = 0;
    int ContinueStone = 0;
    int SaleColorFactor = 0;
    int SaleNonColorFactor = 0;
};
RECORD_FIELDS_DERIVED(ResponseLogin, ResponseBase, UniqueId, OpenId, Name, Ban, UpdateVer, BundleVer, MaxItem,
                      ContinueStone, SaleColorFactor, SaleNonColorFactor)

// Account creation.
class RequestIsAvailableUniqueId : public RequestBase {
public:
    int LoginId = 0;  // the saved login id, -1 while none is saved
    std::string Password;
    std::string Name;
    int Platform = 0;
};
RECORD_FIELDS_DERIVED(RequestIsAvailableUniqueId, RequestBase, LoginId, Password, Name, Platform)

class ResponseIsAvailableUniqueId : public ResponseBase {
public:
    bool Available = false;
    int LoginId = 0;  // the id granted
    std::string OpenId;
};
RECORD_FIELDS_DERIVED(ResponseIsAvailableUniqueId, ResponseBase, Available, LoginId, OpenId)

// Part of the protocol's vocabulary; no operation sends it.
class ResponseCreateLoginId : public ResponseBase {
public:
    int LoginId = 0;
};
RECORD_FIELDS_DERIVED(ResponseCreateLoginId, ResponseBase, LoginId)

class RequestCheckVersion : public RequestBase {
public:
    int64_t Version = 0;  // version date of the loaded master data
};
RECORD_FIELDS_DERIVED(RequestCheckVersion, RequestBase, Version)

class ResponseCheckVersion : public ResponseBase {
public:
    bool Success = false;  // the client's master data is current
};
RECORD_FIELDS_DERIVED(ResponseCheckVersion, ResponseBase, Success)

// Part of the protocol's vocabulary; no operation sends it.
class SvJsonData {
public:
    int64_t TimeStamp = 0;
};
RECORD_FIELDS(SvJsonData, TimeStamp)
