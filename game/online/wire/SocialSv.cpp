/*
 * Carries the game's operations to the web service and turns replies into typed records for the
 * caller's callback. An operation that receives a finished request record hands it to Send, which
 * writes the JSON and passes it to Exchange, where the web client is driven and the outcome
 * sorted. Login and the login id check build their own record and use Exchange directly, while the
 * alive check and TestService call the web client themselves. Finished records must already hold
 * UniqueId, NextCode and, where present, Platform, since nothing here fills them in. The routines
 * use this object's web client, so it has to outlive them.
 */
#include "game/online/wire/SocialSv.h"

#include <utility>

#include "game/online/wire/ServerAddress.h"
#include "game/online/wire/ServerDefine.h"
#include "game/online/wire/WireJson.h"

// Sorts a call's outcome by two flags. With an error routine, a transport failure never reaches
// onResponse, so received stays false and the web client alone runs onError. ResCode 0 sets both
// flags. ResCode 5, say, sets only received, so onComplete(false, reply) runs and then onError.
// Parameters come by value because the routine's frame has to keep them while it is suspended.
template <class Response>
platform::Routine SocialSv::Exchange(std::string url, bool post, int uniqueId, int next, std::string json,
                                     OnError onError, OnReply<Response> onComplete) {
    // Both flags live in the routine's frame, so the lambda may capture them by reference: this
    // routine stays suspended here while the web client's one runs.
    bool received = false;
    bool success = false;
    auto onResponse = [&](const std::string& text, bool ok) {
        // The web client reports a failure here only when it was given no error routine. Its error
        // text is dropped, and the null record is what tells the callback this was not a refusal.
        if (!ok) {
            success = false;
            if (onComplete) onComplete(false, nullptr);
            return;
        }
        // Set for a status 200 even if the text then fails to read, so the check at the end counts
        // such a reply as refused, not as lost in transport.
        received = true;
        // A reply that does not read is a refusal with the record's defaults.
        auto response = std::make_shared<Response>();
        // The result of Read is not needed, because a failed read leaves ResCode at -1. A
        // deciphered text of 5 MiB, for example, can pass the web client's 8 MiB body limit but
        // exceeds Read's 4 MiB, so it ends as a refusal.
        WireJson::Read(text, *response);
        success = response->ResCode == 0;
        // The callback runs inside the web client, before the connecting indicator is lowered. It
        // shares ownership of the record and may keep it; the local pointer is empty after the
        // move, which is why success is taken first.
        if (onComplete) onComplete(success, std::move(response));
    };
    // In both branches onError is copied, not moved, since the refusal check below still needs it.
    if (post) {
        co_yield _webApi.Post(std::move(url), uniqueId, next, std::move(json), onError, onResponse);
    } else {
        co_yield _webApi.Get(std::move(url), uniqueId, next, std::move(json), onError, onResponse);
    }
    // Evaluated after the web client's routine has ended, so onComplete has already seen the
    // refused reply when the error routine starts.
    if (received && !success && onError) co_yield onError();
}

// A plain function, not a coroutine: the request is read in full before it returns, so the
// caller's record need not live as long as the routine.
template <class Response, class Request>
platform::Routine SocialSv::Send(std::string url, bool post, const Request& request, OnError onError,
                                 OnReply<Response> onComplete) {
    return Exchange<Response>(std::move(url), post, request.UniqueId, request.NextCode, WireJson::Write(request),
                              std::move(onError), std::move(onComplete));
}

// Sends an empty JSON text with UniqueId -1 and next code 0 in the header. Given an error routine,
// a transport failure runs that and onComplete is not called at all.
platform::Routine SocialSv::IsServerAlive(OnError onError, OnServerAlive onComplete) {
    co_yield _webApi.Get(ServerAddress::AppInit(), -1, 0, "", std::move(onError),
                         [&](const std::string&, bool ok) {
                             if (onComplete) onComplete(ok);
                         });
}

// Has to stay a coroutine, unlike Login: the lambda refers to onComplete in this frame, and
// returning the Exchange routine directly would leave that reference dangling.
platform::Routine SocialSv::IsAvailableLoginId(int loginId, std::string password, std::string name,
                                               OnError onError, OnIsAvailableLoginId onComplete) {
    RequestIsAvailableUniqueId request;
    request.Name = std::move(name);
    request.LoginId = loginId;
    request.Password = std::move(password);
    request.Platform = ServerDefine::GetPlatform();
    std::string json = WireJson::Write(request);
    // Must follow Write, or an empty password would be sent. The record stays in the frame until
    // the exchange ends, so its password is emptied as soon as the JSON holds it.
    request.Password.clear();
    co_yield Exchange<ResponseIsAvailableUniqueId>(
        ServerAddress::IsAvailableLoginId(), false, -1, 0, std::move(json), std::move(onError),
        [&](bool success, std::shared_ptr<ResponseIsAvailableUniqueId> reply) {
            if (!onComplete) return;
            // No record means a transport failure without an error routine, reported as id -1 and
            // an empty open id. A refusal does have a record, and its ids are passed on with
            // available false.
            if (!reply) {
                onComplete(false, -1, "");
                return;
            }
            onComplete(success, reply->LoginId, reply->OpenId);
        });
}

// The record is built when this is called, and only its JSON text moves into the Exchange routine,
// so the local may end at the return. Platform is 2 on Android, 1 on iPhone and 0 elsewhere.
platform::Routine SocialSv::Login(int loginId, std::string password, std::string appVer, OnError onError,
                                  OnLogin onComplete) {
    RequestLogin request;
    request.LoginId = loginId;
    request.Password = std::move(password);
    request.Platform = ServerDefine::GetPlatform();
    request.AppVer = std::move(appVer);
    std::string json = WireJson::Write(request);
    request.Password.clear();
    return Exchange<ResponseLogin>(ServerAddress::Login(), false, -1, 0, std::move(json), std::move(onError),
                                   std::move(onComplete));
}

// Sends the id and next code twice, in the request record and in the header. Passing no error
// routine makes transport failures reach the callback too, as (false, -1).
platform::Routine SocialSv::TestService(int uniqueId, int next, OnTestService onComplete) {
    RequestBase request;
    request.UniqueId = uniqueId;
    request.NextCode = next;
    co_yield _webApi.Get(ServerAddress::TestService(), uniqueId, next, WireJson::Write(request), nullptr,
                         [&](const std::string& text, bool ok) {
                             if (!onComplete) return;
                             if (!ok) {
                                 onComplete(false, -1);
                                 return;
                             }
                             // A text that does not read leaves ResCode at -1, so it is reported
                             // as false with the record's default next code.
                             ResponseBase reply;
                             WireJson::Read(text, reply);
                             onComplete(reply.ResCode == 0, reply.NextCode);
                         });
}

platform::Routine SocialSv::GetStone(const RequestStone& request, OnError onError, OnStone onComplete) {
    return Send<ResponseStone>(ServerAddress::GetStone(), false, request, std::move(onError), std::move(onComplete));
}
// Takes the same record as GetStone, so the address alone decides whether the amounts are added or
// spent. A transport failure does not show whether the server had already spent them.
platform::Routine SocialSv::UseStone(const RequestStone& request, OnError onError, OnStone onComplete) {
    return Send<ResponseStone>(ServerAddress::UseStone(), false, request, std::move(onError), std::move(onComplete));
}
platform::Routine SocialSv::ExchangeStone(const RequestExchangeStone& request, OnError onError, OnStone onComplete) {
    return Send<ResponseStone>(ServerAddress::ExchangeStone(), false, request, std::move(onError),
                               std::move(onComplete));
}
// The callback's success means only ResCode 0; whether the receipt was accepted is the reply's own
// Success field. ResCode 0 with Success false arrives as (true, reply), so callers have to check
// both.
platform::Routine SocialSv::BuyStone(const RequestBuyStone& request, OnError onError, OnBuyStone onComplete) {
    return Send<ResponseBuyStone>(ServerAddress::BuyStone(), true, request, std::move(onError),
                                  std::move(onComplete));
}
platform::Routine SocialSv::GetPlayerData(const RequestGetPlayerData& request, OnError onError,
                                          OnGetPlayerData onComplete) {
    return Send<ResponseGetPlayerData>(ServerAddress::GetPlayerData(), false, request, std::move(onError),
                                       std::move(onComplete));
}
// The reply is a bare ResponseBase, so the callback learns the outcome and next code but gets no
// item data. SaleItem and UseItem work the same way.
platform::Routine SocialSv::GetItem(const RequestGetItem& request, OnError onError, OnResponseBase onComplete) {
    return Send<ResponseBase>(ServerAddress::GetItem(), false, request, std::move(onError), std::move(onComplete));
}
platform::Routine SocialSv::SaleItem(const RequestSaleItem& request, OnError onError, OnResponseBase onComplete) {
    return Send<ResponseBase>(ServerAddress::SaleItem(), false, request, std::move(onError), std::move(onComplete));
}
platform::Routine SocialSv::GetItemList(const RequestGetItemList& request, OnError onError,
                                        OnResponseItemData onComplete) {
    return Send<ResponseItemData>(ServerAddress::GetItemList(), false, request, std::move(onError),
                                  std::move(onComplete));
}
platform::Routine SocialSv::UseItem(const RequestUseItem& request, OnError onError, OnResponseBase onComplete) {
    return Send<ResponseBase>(ServerAddress::UseItem(), false, request, std::move(onError), std::move(onComplete));
}
platform::Routine SocialSv::CreateTransferId(const RequestCreateTransferId& request, OnError onError,
                                             OnResponseCreateTransferId onComplete) {
    return Send<ResponseCreateTransferId>(ServerAddress::CreateTransferId(), false, request, std::move(onError),
                                          std::move(onComplete));
}
platform::Routine SocialSv::TransferAccount(const RequestTransfer& request, OnError onError,
                                            OnResponseTransfer onComplete) {
    return Send<ResponseTransfer>(ServerAddress::TransferAccount(), false, request, std::move(onError),
                                  std::move(onComplete));
}
platform::Routine SocialSv::GetPresentBoxList(const RequestGetPresentBoxList& request, OnError onError,
                                              OnResponseGetPresentBoxList onComplete) {
    return Send<ResponseGetPresentBoxList>(ServerAddress::GetPresentBoxList(), false, request, std::move(onError),
                                           std::move(onComplete));
}
platform::Routine SocialSv::GetPresentBox(const RequestGetPresentBox& request, OnError onError,
                                          OnResponseGetPresentBox onComplete) {
    return Send<ResponseGetPresentBox>(ServerAddress::GetPresentBox(), false, request, std::move(onError),
                                       std::move(onComplete));
}
platform::Routine SocialSv::IsAvailablePresentBox(const RequestIsAvailablePresentBox& request, OnError onError,
                                                  OnResponseIsAvailablePresentBox onComplete) {
    return Send<ResponseIsAvailablePresentBox>(ServerAddress::IsAvailablePresentBox(), false, request,
                                               std::move(onError), std::move(onComplete));
}
platform::Routine SocialSv::UploadPlayResult(const RequestPlayResult& request, OnError onError,
                                             OnUploadResult onComplete) {
    return Send<ResponsePlayResult>(ServerAddress::UploadPlayResult(), false, request, std::move(onError),
                                    std::move(onComplete));
}
// Sent as a GET like the other operations that go through Send with post false, so the whole
// enciphered record travels in the address.
platform::Routine SocialSv::UploadDatabase(const RequestUploadDatabase& request, OnError onError,
                                           OnUploadDatabase onComplete) {
    return Send<ResponseBase>(ServerAddress::UploadDatabase(), false, request, std::move(onError),
                              std::move(onComplete));
}
platform::Routine SocialSv::UpdateRank(const RequestUpdateRank& request, OnError onError, OnUpdateRank onComplete) {
    return Send<ResponseBase>(ServerAddress::UpdateRank(), false, request, std::move(onError), std::move(onComplete));
}
platform::Routine SocialSv::UploadDungeonScore(const RequestUploadDungeonScore& request, OnError onError,
                                               OnUploadDungeonScore onComplete) {
    return Send<ResponseUploadDungeonScore>(ServerAddress::UploadDungeonScore(), false, request, std::move(onError),
                                            std::move(onComplete));
}
platform::Routine SocialSv::StrongItem(const RequestStrongItem& request, OnError onError,
                                       OnResponseStrongItem onComplete) {
    return Send<ResponseStrongItem>(ServerAddress::StrongItem(), false, request, std::move(onError),
                                    std::move(onComplete));
}
platform::Routine SocialSv::GetRankingData(const RequestGetRankingData& request, OnError onError,
                                           OnResponseGetRankingData onComplete) {
    return Send<ResponseGetRankingData>(ServerAddress::GetRankingData(), false, request, std::move(onError),
                                        std::move(onComplete));
}
platform::Routine SocialSv::GetDungeonClear(const RequestGetClearDungeonList& request, OnError onError,
                                            OnResponseGetDungeonClear onComplete) {
    return Send<ResponseGetClearDungeonList>(ServerAddress::GetDungeonClear(), false, request, std::move(onError),
                                             std::move(onComplete));
}
// An empty Items list counts as an answer only when success is true; a reply that does not read
// also leaves it empty, but with success false.
platform::Routine SocialSv::GetExchangeItemList(const RequestGetExchangeItemList& request, OnError onError,
                                                OnResponseGetExchangeItemList onComplete) {
    return Send<ResponseGetExchangeItemList>(ServerAddress::GetExchangeItemList(), false, request,
                                             std::move(onError), std::move(onComplete));
}
platform::Routine SocialSv::SetPlayerName(const RequestSetPlayerName& request, OnError onError,
                                          OnResponseSetPlayerName onComplete) {
    return Send<ResponseBase>(ServerAddress::SetPlayerName(), false, request, std::move(onError),
                              std::move(onComplete));
}
platform::Routine SocialSv::UpdateItemLock(const RequestUpdateItemLock& request, OnError onError,
                                           OnResponseUpdateItemLock onComplete) {
    return Send<ResponseBase>(ServerAddress::UpdateItemLock(), false, request, std::move(onError),
                              std::move(onComplete));
}
// Success says that the server answered with ResCode 0; anything further about the version has to
// be read from the record.
platform::Routine SocialSv::CheckVersion(const RequestCheckVersion& request, OnError onError,
                                         OnResponseCheckVersion onComplete) {
    return Send<ResponseCheckVersion>(ServerAddress::CheckVersion(), false, request, std::move(onError),
                                      std::move(onComplete));
}
