#pragma once
// The one front through which the game reaches its server: the web service,
// or the on-device local server when local-server mode is on. What exists so
// far: the owned-item list, the item stock, the sale factors and the player
// data that the home music reads; the other requests, the web back end and
// the login come with the online services.
#include <functional>
#include <memory>
#include <string>

#include "game/core/SingletonBehaviour.h"
#include "game/items/model/ItemStock.h"
#include "game/online/AccountData.h"
#include "game/online/LocalSv.h"
#include "game/online/ResponseItemData.h"
#include "game/online/ScoreRecords.h"
#include "game/online/StoneRecords.h"
#include "platform/routine/Routine.h"

class NetworkSystem : public SingletonBehaviour<NetworkSystem> {
public:
    using OnGetItemList = std::function<void(bool success, std::shared_ptr<ResponseItemData> response)>;
    using OnComplete = std::function<void(bool success)>;

    NetworkSystem() = default;

    bool IsLocalServer() const { return _isLocalServer; }
    // Switches local-server mode on; nothing switches it off.
    void SetLocalServer() { _isLocalServer = true; }

    ::LocalSv& LocalSv() { return _localSv; }
    ::AccountData& AccountData() { return _accountData; }
    ::ItemStock& ItemStock() { return _itemStock; }

    // The account's sale factors: those of the login reply, or the local ones
    // after a local-server login.
    int SaleColorFactor() const { return _accountData.SaleColorFactor; }
    int SaleNonColorFactor() const { return _accountData.SaleNonColorFactor; }

    // The account's owned items. Local-server mode answers from the local
    // tables at once with success. Without local-server mode the request
    // needs the web back end; until it is present the request cannot be sent,
    // which is a transport failure: the callback is not called.
    platform::Routine GetItemList(OnGetItemList onComplete);

    // The end-of-run reports, in the run scene's order: lost and found items
    // with the collected stones, the score, the rank; then the player data.
    // Neither the local tables nor the web back end carry them yet, so a
    // report cannot be delivered and each reports failure to its caller,
    // which then offers its retry.
    virtual platform::Routine FinishDungeon(OnComplete onComplete);
    virtual platform::Routine UploadDungeonScore(RequestUploadDungeonScore request, OnComplete onComplete);
    virtual platform::Routine UpdateRank(RequestUpdateRank request, OnComplete onComplete);

    // The player's stones and ranks. Local-server mode answers from the local
    // save at once: its stones and total rank, the world-tree rank kept as it
    // is (the save holds none). Without local-server mode the request needs
    // the web back end; until it is present the answer is missing and the
    // callback reports failure.
    virtual platform::Routine GetPlayerData(OnComplete onComplete);

    // The player's name: the local save's, changed in memory only.
    std::string Name() const;
    void SetName(const std::string& name);
    // Sends the name to the server; ends at once in local-server mode. Until
    // the web back end is present the request cannot be sent: a transport
    // failure, which runs NetworkError.
    platform::Routine SetPlayerName();
    // The failure of a request: the busy bars hidden, the network-error
    // dialog, whose OK loads the logo scene at once, outside the sequencer.
    platform::Routine NetworkError();

    ResponseGetPlayerData PlayerData;

protected:
    // Loads the local tables, whether or not local-server mode is on.
    void Start() override;

private:
    ::LocalSv _localSv;
    ::AccountData _accountData;
    ::ItemStock _itemStock;
    bool _isLocalServer = false;
};
