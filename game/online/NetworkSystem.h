#pragma once
// The one front through which the game reaches its server: the web service,
// or the on-device local server in local-server mode. Local-server mode is
// the embedded default: it is on from start-up whenever no web service
// address is configured, so the game plays with no server at all.
//
// Every operation is a routine that the calling scene yields to its end. An
// operation waits for the account's gate, stamps its request with the next
// code current at that moment and holds the gate until its reply has been
// applied, so two operations of the account never carry the same code.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Coroutine.h"
#include "game/core/SingletonBehaviour.h"
#include "game/items/model/ItemStock.h"
#include "game/online/AccountData.h"
#include "game/online/wire/AccountRecords.h"
#include "game/online/wire/ItemRecords.h"
#include "game/online/local/LocalSv.h"
#include "game/online/wire/LoginRecords.h"
#include "game/online/wire/PresentBoxRecords.h"
#include "game/online/shop/Purchaser.h"
#include "game/online/wire/ResponseItemData.h"
#include "game/online/wire/ScoreRecords.h"
#include "game/online/wire/SocialSv.h"
#include "game/online/wire/StoneRecords.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

class ItemJsonData;

class NetworkSystem : public SingletonBehaviour<NetworkSystem> {
public:
    enum class LoginState {
        FailServer = 0,
        FailResource = 1,
        FailLogin = 2,
        Ban = 3,
        PleaseVerUpClient = 4,
        SuccessLoginResourceUpdate = 5,
        SuccessLogin = 6,
    };
    enum class StoneType { Stone10 = 0, Stone50 = 1, Stone100 = 2 };

    using OnLogin = std::function<void(LoginState state)>;
    using OnCreateAccount = std::function<void(bool success)>;
    using OnGetItemList = std::function<void(bool success, std::shared_ptr<ResponseItemData> response)>;
    using OnGetPlayerData = std::function<void(bool success)>;
    using OnComplete = std::function<void(bool success)>;
    using OnGetItem = OnComplete;
    using OnUseItem = OnComplete;
    using OnSaleItem = OnComplete;
    using OnGetStone = OnComplete;
    using OnUseStone = OnComplete;
    using OnExchangeStone = OnComplete;
    using OnTransferAccount = OnComplete;
    using OnUploadDatabase = OnComplete;
    using OnCheckVersion = OnComplete;
    using OnBuyStone = OnComplete;
    using OnUpdateItemLock = OnComplete;
    using OnUploadDungeonScore = OnComplete;
    using OnUpdateRank = OnComplete;
    using OnStrongItem = std::function<void(bool success, int stoneR, int stoneG, int stoneB, int stoneVezudov)>;
    using OnCreateTransferId = std::function<void(bool success, std::shared_ptr<ResponseCreateTransferId> response)>;
    using OnGetRankingData = std::function<void(bool success, std::shared_ptr<ResponseGetRankingData> res)>;
    using OnGetDungeonClear = std::function<void(bool success, std::shared_ptr<ResponseGetClearDungeonList> res)>;
    using OnGetExchangeItemList =
        std::function<void(bool success, std::shared_ptr<ResponseGetExchangeItemList> res)>;
    using OnIsAvailablePresentBox =
        std::function<void(bool success, std::shared_ptr<ResponseIsAvailablePresentBox> res)>;
    using OnGetPresentBoxList = std::function<void(bool success, std::shared_ptr<ResponseGetPresentBoxList> res)>;
    using OnGetPresentBox = std::function<void(bool success, std::shared_ptr<ResponseGetPresentBox> res)>;
    using OnClick = std::function<void()>;
    // Shows an OK dialog and ends once the player has closed it; its button
    // runs onClick. None: the game's own dialog. Tests put the player's
    // answer here.
    using OkDialog = std::function<platform::Routine(std::string title, std::string message, OnClick onClick)>;
    static inline OkDialog OpenOk;

    NetworkSystem() = default;

    bool IsLocalServer() const { return _isLocalServer; }
    // Switches local-server mode on; nothing switches it off.
    void SetLocalServer() { _isLocalServer = true; }

    ::SocialSv& SocialSv() { return _socialSv; }
    ::LocalSv& LocalSv() { return _localSv; }
    // The store-purchase component on the same object; none without one.
    ::Purchaser* Purchaser() const { return GetComponent<::Purchaser>(); }
    bool IsPurchaseBuyAccept() const { return Purchaser() && Purchaser()->IsBuyAccept(); }
    bool IsPurchaseFail() const { return Purchaser() && Purchaser()->IsFail(); }
    ::AccountData& AccountData() { return _accountData; }
    ::ItemStock& ItemStock() { return _itemStock; }
    std::vector<std::shared_ptr<ItemStock::Item>>& ItemStockBackup() { return _itemStockBackup; }

    int UniqueId() const { return _accountData.UniqueId; }
    const std::string& OpenId() const { return _accountData.OpenId; }
    int MaxItem() const { return _accountData.MaxItem; }
    int ContinueStone() const { return _accountData.ContinueStone; }
    // The account's sale factors: those of the login reply, or the local ones
    // after a local-server login.
    int SaleColorFactor() const { return _accountData.SaleColorFactor; }
    int SaleNonColorFactor() const { return _accountData.SaleNonColorFactor; }
    int LoginId() const { return _accountData.LoginId(); }
    std::string LoginPassword() const { return _accountData.LoginPassword(); }
    std::string Name() const { return _accountData.Name(); }
    void SetName(const std::string& name) { _accountData.SetName(name); }

    // Holds the account's gate while alive; whoever takes it waits first
    // while IsBusy. An operation dropped by its caller (a scene change)
    // gives it back.
    class Gate {
    public:
        explicit Gate(NetworkSystem& owner) : _owner(&owner) { owner._busy = true; }
        ~Gate() {
            // The owner may have gone with its scene while the routine ran.
            if (NetworkSystem* owner = _owner.get()) owner->_busy = false;
        }
        Gate(const Gate&) = delete;
        Gate& operator=(const Gate&) = delete;

    private:
        platform::Ref<NetworkSystem> _owner;
    };
    // True while an operation holds the account's gate.
    bool IsBusy() const { return _busy; }

    // Local-server mode: FailLogin while no account is saved, else
    // SuccessLogin. Otherwise the server check, then the login; a refusal is
    // Ban or FailLogin and changes nothing.
    platform::Routine Login(OnLogin onComplete);
    // The new credentials are kept only when the service created the account.
    platform::Routine CreateAccount(OnCreateAccount onComplete);
    // The network-error dialog; its button loads the logo scene at once.
    platform::Routine FailNetwork();
    // The not-supported dialog of local-server mode; its button calls onComplete.
    platform::Routine NotSupportLocalServer(OnClick onComplete);

    // Sends the player's name to the service; nothing in local-server mode.
    platform::Routine SetPlayerName();

    // The account's owned items; local-server mode answers from the local
    // tables at once.
    platform::Routine GetItemList(OnGetItemList onComplete);

    // Locks or unlocks an owned item behind a screen lock that goes when the
    // reply has been handled, whatever it says; runs on the network system's
    // own runner, replacing a lock operation still running there.
    // Local-server mode keeps the lock in the local item table. onComplete
    // (may be empty) hears whether the lock was stored.
    void UpdateItemLock(int itemId, int multiId, bool lockFlg, OnUpdateItemLock onComplete = {});
    platform::Routine UpdateItemLockCoroutine(int itemId, int multiId, bool lockFlg, OnUpdateItemLock onComplete);

    // Operations on the owned items and stones. Where a caller gives the
    // error routine, none leaves every failure to its callback.
    platform::Routine GetItem(RequestGetItem request, WebApi::OnErrorCoroutine onError, OnGetItem onComplete);
    platform::Routine UseItem(RequestUseItem request, WebApi::OnErrorCoroutine onError, OnUseItem onComplete);
    platform::Routine SaleItem(RequestSaleItem request, OnSaleItem onComplete);
    // Reports the balances after the enhancement; zeros on failure.
    platform::Routine StrongItem(RequestStrongItem request, OnStrongItem onComplete);
    platform::Routine GetStone(RequestStone request, WebApi::OnErrorCoroutine onError, OnGetStone onComplete);
    platform::Routine UseStone(RequestStone request, OnUseStone onComplete);
    platform::Routine ExchangeStone(RequestExchangeStone request, OnExchangeStone onComplete);

    // Account transfer between devices; the web service's alone. A new code
    // for this account (failures also run the network-error routine), and
    // the take-over of the account of a typed code: on success the running
    // game uses that account's id (nothing is written to the preferences).
    platform::Routine CreateTransferId(RequestCreateTransferId request, OnCreateTransferId onComplete);
    platform::Routine TransferAccount(RequestTransfer request, OnTransferAccount onComplete);
    platform::Routine UploadDatabase(RequestUploadDatabase request, OnUploadDatabase onComplete);

    // The player's stones and ranks; local-server mode answers from the
    // local tables at once.
    virtual platform::Routine GetPlayerData(OnGetPlayerData onComplete);
    // Leaves every failure to the network-error routine.
    platform::Routine GetPlayerDataWithErrorHandle();

    platform::Routine GetRankingData(RequestGetRankingData request, OnGetRankingData onComplete);
    // Local-server mode answers from the local clear records: the dungeon
    // after the last one cleared opens next.
    platform::Routine GetDungeonClear(OnGetDungeonClear onComplete);
    platform::Routine GetExchangeItemList(OnGetExchangeItemList onComplete);
    // True only when the service says the loaded master data is current.
    platform::Routine CheckVersion(OnCheckVersion onComplete);

    // Whether the present box holds anything; the second form only keeps the
    // answer in IsAvailablePresentBox and leaves failures to the
    // network-error routine.
    platform::Routine CheckAvailablePresentBox(OnIsAvailablePresentBox onComplete);
    platform::Routine CheckAvailablePresentBox();
    platform::Routine GetPresentBoxList(OnGetPresentBoxList onComplete);
    platform::Routine GetPresentBox(OnGetPresentBox onComplete);

    // A store purchase of one pack, verified by the service before the store
    // is told it is done.
    platform::Routine BuyStone(StoneType stone, OnBuyStone onComplete);
    // Sends the receipt of a purchase the store delivered again (one left
    // unverified before) to the service once more.
    platform::Routine RetryBuyStone();

    // The run's item stock: carry-ins and, at the end of a cleared run, the
    // finds. AddBringItem files a stone record under the colour it is worth.
    void AddBringItem(const ItemJsonData& itemData, bool bring, int multiId, int strong, int r, int g, int b);
    void ClearBringItem();
    // The run's items for the result screens: taken once per run end, so a
    // retried report keeps the items already accepted.
    void BackupItemStock();
    // Reports the items spent or dropped; on success they leave the stock.
    virtual platform::Routine ItemLost(OnUseItem onComplete);
    // The end-of-run reports, in the run scene's order: lost and found items
    // with the collected stones, the score, the rank. A retry of the same
    // run's end sends only what the service has not accepted yet.
    virtual platform::Routine FinishDungeon(OnGetItem onComplete);
    // What a failed run end left unreported (items and stones, the score, the
    // rank), sent again without an error routine; the login does it, so a run
    // end cut short by the network error is reported once the player is back.
    platform::Routine SendPendingRunEnd();
    // In local-server mode the reports of one run end (items, stones, score,
    // rank) reach the save file as one write: all of them, or, when it fails,
    // none, with the tables and the run's stock as they were before.
    void BeginLocalRunEnd();
    bool CommitLocalRunEnd();
    bool HasPendingRunEnd() const { return _unfinishedStock || _pendingScore || _pendingRank; }
    virtual platform::Routine UploadDungeonScore(RequestUploadDungeonScore request, OnUploadDungeonScore onComplete);
    virtual platform::Routine UpdateRank(RequestUpdateRank request, OnUpdateRank onComplete);
    // The continue's payment of cost rainbow stones, free ones first.
    static RequestStone ContinuePayment(const ResponseGetPlayerData& player, int cost);

    // An OK dialog that ends once the player has closed it; through OpenOk
    // when a test has put one there.
    static platform::Routine ShowOk(std::string title, std::string message, OnClick onClick);

    int64_t BundleVer = 0;
    ResponseGetPlayerData PlayerData;
    std::shared_ptr<ResponseUploadDungeonScore> DungeonScore;
    bool IsAvailablePresentBox = false;

protected:
    // Loads the local tables, whether or not local-server mode is on.
    void Start() override;
    void Update() override;

    // FailNetwork as an error routine for the web back end.
    WebApi::OnErrorCoroutine FailNetworkRoutine();

private:
    enum class CodeRule { AnyReply, SuccessOnly };

    // The common web form of an operation: waits for the gate, stamps the
    // request, sends it, takes the reply's code by the rule and hands on the
    // outcome.
    template <class Request, class Response>
    platform::Routine Call(Request request,
                           platform::Routine (::SocialSv::*send)(const Request&, WebApi::OnErrorCoroutine,
                                                                 ::SocialSv::OnReply<Response>),
                           WebApi::OnErrorCoroutine onError, CodeRule rule,
                           std::function<void(bool, std::shared_ptr<Response>)> onReply);
    // The not-supported dialog, then onComplete(false).
    platform::Routine NotSupported(OnComplete onComplete);
    // The service check and the login request, under the gate.
    platform::Routine LoginRequests(LoginState& state, bool& loggedIn);
    std::shared_ptr<ResponseGetClearDungeonList> LocalDungeonClear() const;

    ::SocialSv _socialSv;
    ::LocalSv _localSv;
    ::AccountData _accountData;
    ::ItemStock _itemStock;
    std::vector<std::shared_ptr<ItemStock::Item>> _itemStockBackup;
    bool _isLocalServer = false;
    bool _busy = false;
    ::Coroutine _coroutineItemLock;
    // The stock as a failed FinishDungeon left it: a FinishDungeon that finds
    // it unchanged retries the same run's end, keeps the backup taken in it
    // and the score and rank already accepted in it (their request texts).
    std::optional<std::vector<std::shared_ptr<ItemStock::Item>>> _unfinishedStock;
    bool _backupTaken = false;
    // The last FinishDungeon retried such an end.
    bool _endRetry = false;
    std::optional<std::string> _sentScore;
    std::optional<std::string> _sentRank;
    // A score and a rank sent to the service and not (yet) accepted.
    std::optional<RequestUploadDungeonScore> _pendingScore;
    std::optional<RequestUpdateRank> _pendingRank;
    // The run's stock when a local run end began; none outside one.
    std::optional<std::vector<std::shared_ptr<ItemStock::Item>>> _localRunEndStock;
};

template <class Request, class Response>
platform::Routine NetworkSystem::Call(Request request,
                                      platform::Routine (::SocialSv::*send)(const Request&, WebApi::OnErrorCoroutine,
                                                                            ::SocialSv::OnReply<Response>),
                                      WebApi::OnErrorCoroutine onError, CodeRule rule,
                                      std::function<void(bool, std::shared_ptr<Response>)> onReply) {
    while (_busy) co_yield nullptr;
    Gate gate(*this);
    _accountData.SetUniqueId(request);
    co_yield (_socialSv.*send)(request, std::move(onError), [&](bool success, std::shared_ptr<Response> reply) {
        if (success || rule == CodeRule::AnyReply) _accountData.SetNextCode(reply.get());
        if (onReply) onReply(success, std::move(reply));
    });
}
