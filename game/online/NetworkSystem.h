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
#include <string>
#include <vector>

#include "game/core/SingletonBehaviour.h"
#include "game/items/model/ItemStock.h"
#include "game/online/AccountData.h"
#include "game/online/LocalSv.h"
#include "game/online/Purchaser.h"
#include "game/online/ResponseItemData.h"
#include "game/online/ScoreRecords.h"
#include "game/online/SocialSv.h"
#include "game/online/StoneRecords.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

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

    // Account transfer. Local-server mode: the not-supported notice, then failure.
    using OnCreateTransferId = std::function<void(bool success, std::shared_ptr<ResponseCreateTransferId> response)>;
    using OnTransferAccount = std::function<void(bool success)>;
    // A new code for this account; failures also run the network-error routine.
    platform::Routine CreateTransferId(RequestCreateTransferId request, OnCreateTransferId onComplete);
    // Takes over the account of the typed code; on success the running game
    // uses that account's id (nothing is written to the preferences).
    platform::Routine TransferAccount(RequestTransfer request, OnTransferAccount onComplete);

    // The account's owned items; local-server mode answers from the local
    // tables at once.
    platform::Routine GetItemList(OnGetItemList onComplete);

    // The end-of-run reports, in the run scene's order: lost and found items
    // with the collected stones, the score, the rank. They are not carried
    // yet, so each reports failure to its caller, which then offers its retry.
    virtual platform::Routine FinishDungeon(OnComplete onComplete);
    virtual platform::Routine UploadDungeonScore(RequestUploadDungeonScore request, OnComplete onComplete);
    virtual platform::Routine UpdateRank(RequestUpdateRank request, OnComplete onComplete);

    // The player's stones and ranks; local-server mode answers from the
    // local tables at once.
    virtual platform::Routine GetPlayerData(OnGetPlayerData onComplete);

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
    platform::Routine ShowOk(std::string title, std::string message, OnClick onClick);

    ::SocialSv _socialSv;
    ::LocalSv _localSv;
    ::AccountData _accountData;
    ::ItemStock _itemStock;
    std::vector<std::shared_ptr<ItemStock::Item>> _itemStockBackup;
    bool _isLocalServer = false;
    bool _busy = false;
};
