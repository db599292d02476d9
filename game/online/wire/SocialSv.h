#pragma once
// The web back end: one routine per operation of the web service. Each turns
// its request into JSON, sends it through the web client to the operation's
// address, reads the reply into the operation's record and reports it: (true,
// reply) for ResCode 0, (false, reply) for a refusal, (false, none) for a
// transport failure without an error routine. With an error routine a
// transport failure runs it in place of the callback (inside the web client)
// and a refusal runs it after the callback, so one failed call runs it once.
// It keeps no state between operations.
#include <functional>
#include <memory>
#include <string>

#include "game/online/wire/AccountRecords.h"
#include "game/online/CustomSv.h"
#include "game/online/wire/ItemRecords.h"
#include "game/online/wire/LoginRecords.h"
#include "game/online/wire/PresentBoxRecords.h"
#include "game/online/wire/ResponseItemData.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/online/wire/StoneRecords.h"
#include "game/online/wire/WebApi.h"

class SocialSv : public CustomSv {
public:
    template <class Response>
    using OnReply = std::function<void(bool success, std::shared_ptr<Response> res)>;

    using OnServerAlive = std::function<void(bool success)>;
    using OnIsAvailableLoginId = std::function<void(bool available, int loginId, const std::string& openId)>;
    using OnTestService = std::function<void(bool success, int next)>;
    using OnStone = OnReply<ResponseStone>;
    using OnBuyStone = OnReply<ResponseBuyStone>;
    using OnGetPlayerData = OnReply<ResponseGetPlayerData>;
    using OnResponseBase = OnReply<ResponseBase>;
    using OnResponseItemData = OnReply<ResponseItemData>;
    using OnResponseCreateTransferId = OnReply<ResponseCreateTransferId>;
    using OnResponseTransfer = OnReply<ResponseTransfer>;
    using OnResponseGetPresentBoxList = OnReply<ResponseGetPresentBoxList>;
    using OnResponseGetPresentBox = OnReply<ResponseGetPresentBox>;
    using OnResponseIsAvailablePresentBox = OnReply<ResponseIsAvailablePresentBox>;
    using OnUploadResult = OnReply<ResponsePlayResult>;
    using OnUploadDatabase = OnReply<ResponseBase>;
    using OnUpdateRank = OnReply<ResponseBase>;
    using OnUploadDungeonScore = OnReply<ResponseUploadDungeonScore>;
    using OnResponseStrongItem = OnReply<ResponseStrongItem>;
    using OnResponseGetRankingData = OnReply<ResponseGetRankingData>;
    using OnResponseGetDungeonClear = OnReply<ResponseGetClearDungeonList>;
    using OnResponseGetExchangeItemList = OnReply<ResponseGetExchangeItemList>;
    using OnResponseSetPlayerName = OnReply<ResponseBase>;
    using OnResponseUpdateItemLock = OnReply<ResponseBase>;
    using OnResponseCheckVersion = OnReply<ResponseCheckVersion>;
    using OnError = WebApi::OnErrorCoroutine;

    // Any status-200 reply counts as alive, whatever its body.
    platform::Routine IsServerAlive(OnError onError, OnServerAlive onComplete);
    // Availability is the reply's ResCode alone.
    platform::Routine IsAvailableLoginId(int loginId, std::string password, std::string name, OnError onError,
                                         OnIsAvailableLoginId onComplete);
    platform::Routine Login(int loginId, std::string password, std::string appVer, OnError onError,
                            OnLogin onComplete) override;
    // For the development scenes: never runs an error routine.
    platform::Routine TestService(int uniqueId, int next, OnTestService onComplete);

    platform::Routine GetStone(const RequestStone& request, OnError onError, OnStone onComplete);
    platform::Routine UseStone(const RequestStone& request, OnError onError, OnStone onComplete);
    platform::Routine ExchangeStone(const RequestExchangeStone& request, OnError onError, OnStone onComplete);
    // The only form POST.
    platform::Routine BuyStone(const RequestBuyStone& request, OnError onError, OnBuyStone onComplete);
    platform::Routine GetPlayerData(const RequestGetPlayerData& request, OnError onError,
                                    OnGetPlayerData onComplete);
    platform::Routine GetItem(const RequestGetItem& request, OnError onError, OnResponseBase onComplete);
    platform::Routine SaleItem(const RequestSaleItem& request, OnError onError, OnResponseBase onComplete);
    platform::Routine GetItemList(const RequestGetItemList& request, OnError onError,
                                  OnResponseItemData onComplete);
    platform::Routine UseItem(const RequestUseItem& request, OnError onError, OnResponseBase onComplete);
    platform::Routine CreateTransferId(const RequestCreateTransferId& request, OnError onError,
                                       OnResponseCreateTransferId onComplete);
    platform::Routine TransferAccount(const RequestTransfer& request, OnError onError,
                                      OnResponseTransfer onComplete);
    platform::Routine GetPresentBoxList(const RequestGetPresentBoxList& request, OnError onError,
                                        OnResponseGetPresentBoxList onComplete);
    platform::Routine GetPresentBox(const RequestGetPresentBox& request, OnError onError,
                                    OnResponseGetPresentBox onComplete);
    platform::Routine IsAvailablePresentBox(const RequestIsAvailablePresentBox& request, OnError onError,
                                            OnResponseIsAvailablePresentBox onComplete);
    platform::Routine UploadPlayResult(const RequestPlayResult& request, OnError onError, OnUploadResult onComplete);
    platform::Routine UploadDatabase(const RequestUploadDatabase& request, OnError onError,
                                     OnUploadDatabase onComplete);
    platform::Routine UpdateRank(const RequestUpdateRank& request, OnError onError, OnUpdateRank onComplete);
    platform::Routine UploadDungeonScore(const RequestUploadDungeonScore& request, OnError onError,
                                         OnUploadDungeonScore onComplete);
    platform::Routine StrongItem(const RequestStrongItem& request, OnError onError, OnResponseStrongItem onComplete);
    platform::Routine GetRankingData(const RequestGetRankingData& request, OnError onError,
                                     OnResponseGetRankingData onComplete);
    platform::Routine GetDungeonClear(const RequestGetClearDungeonList& request, OnError onError,
                                      OnResponseGetDungeonClear onComplete);
    platform::Routine GetExchangeItemList(const RequestGetExchangeItemList& request, OnError onError,
                                          OnResponseGetExchangeItemList onComplete);
    platform::Routine SetPlayerName(const RequestSetPlayerName& request, OnError onError,
                                    OnResponseSetPlayerName onComplete);
    platform::Routine UpdateItemLock(const RequestUpdateItemLock& request, OnError onError,
                                     OnResponseUpdateItemLock onComplete);
    platform::Routine CheckVersion(const RequestCheckVersion& request, OnError onError,
                                   OnResponseCheckVersion onComplete);

private:
    // The common pattern: a request stamped by its caller, its header taken
    // from its own two base fields.
    template <class Response, class Request>
    platform::Routine Send(std::string url, bool post, const Request& request, OnError onError,
                           OnReply<Response> onComplete);
    template <class Response>
    platform::Routine Exchange(std::string url, bool post, int uniqueId, int next, std::string json,
                               OnError onError, OnReply<Response> onComplete);

    WebApi _webApi;
};
