#pragma once
// The common base of the two server back ends: the web service's and the
// on-device one.
#include <functional>
#include <memory>
#include <string>

#include "game/online/wire/LoginRecords.h"
#include "game/online/wire/WebApi.h"
#include "platform/routine/Routine.h"

class CustomSv {
public:
    using OnLogin = std::function<void(bool login, std::shared_ptr<ResponseLogin> response)>;

    virtual ~CustomSv() = default;

    virtual void Load() {}
    // Per-frame hook; neither back end needs one yet.
    virtual void Execute() {}
    // The base has no service to ask: it ends at once without a reply.
    virtual platform::Routine Login(int loginId, std::string password, std::string appVer,
                                    WebApi::OnErrorCoroutine onError, OnLogin onComplete);
};
