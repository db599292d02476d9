// The network system's operations on items, stones, the account transfer,
// rankings, cleared dungeons, the exchange, the master-data version and the
// present box. Each has its local form and its web form; the web form takes
// the reply's code whenever a reply arrives (items, stones given by the
// caller) or on success only (the rest).
#include <utility>

#include "game/data/MasterData.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerDefine.h"

// The local answer for web-only operations whose callback takes just a bool. Operations that also
// hand back a reply repeat these steps themselves, because they have to pass a null reply as well.
platform::Routine NetworkSystem::NotSupported(OnComplete onComplete) {
    // Reported once the notice is closed, however it was closed.
    co_yield NotSupportLocalServer([] {});
    if (onComplete) onComplete(false);
}

// The local form answers without waiting and leaves onError unused; only the web form hands it on.
// Either way the caller gets a single bool.
platform::Routine NetworkSystem::GetItem(RequestGetItem request, WebApi::OnErrorCoroutine onError,
                                         OnGetItem onComplete) {
    if (_isLocalServer) {
        // A save that did not hold is no success.
        const bool saved = _localSv.GetItem(request);
        if (onComplete) onComplete(saved);
        co_return;
    }
    // The lambda may capture by reference because onComplete lives in this routine's frame, which
    // stays suspended here until the call has ended. The other web forms below rely on the same
    // thing, so do not start such a call without waiting for it.
    co_yield Call<RequestGetItem, ResponseBase>(std::move(request), &SocialSv::GetItem, std::move(onError),
                                                CodeRule::AnyReply, [&](bool success, std::shared_ptr<ResponseBase>) {
                                                    if (onComplete) onComplete(success);
                                                });
}

// Works like GetItem: the caller chooses the error handling, and a local save that did not hold is
// reported as false.
platform::Routine NetworkSystem::UseItem(RequestUseItem request, WebApi::OnErrorCoroutine onError,
                                         OnUseItem onComplete) {
    if (_isLocalServer) {
        const bool saved = _localSv.UseItem(request);
        if (onComplete) onComplete(saved);
        co_return;
    }
    co_yield Call<RequestUseItem, ResponseBase>(std::move(request), &SocialSv::UseItem, std::move(onError),
                                                CodeRule::AnyReply, [&](bool success, std::shared_ptr<ResponseBase>) {
                                                    if (onComplete) onComplete(success);
                                                });
}

// Takes no error routine from the caller; the web form uses FailNetworkRoutine(), and the caller
// only learns whether the sale went through.
platform::Routine NetworkSystem::SaleItem(RequestSaleItem request, OnSaleItem onComplete) {
    if (_isLocalServer) {
        const bool saved = _localSv.SaleItem(request);
        if (onComplete) onComplete(saved);
        co_return;
    }
    co_yield Call<RequestSaleItem, ResponseBase>(std::move(request), &SocialSv::SaleItem, FailNetworkRoutine(),
                                                 CodeRule::AnyReply, [&](bool success, std::shared_ptr<ResponseBase>) {
                                                     if (onComplete) onComplete(success);
                                                 });
}

platform::Routine NetworkSystem::StrongItem(RequestStrongItem request, OnStrongItem onComplete) {
    // Set before the split, so the local and the web form both get a request with the platform
    // filled in, whatever the caller had put there.
    request.Platform = ServerDefine::GetPlatform();
    if (_isLocalServer) {
        // A row that is not held changes nothing and is no success.
        const bool done = _localSv.StrongItem(request);
        // A reference to the live table, read only after StrongItem has run, so the callback gets
        // the stone counts as that call left them.
        const PlayerDataTbl& player = _localSv.Database().PlayerData();
        if (onComplete) {
            // The last count is StoneVezudovFree here but StoneVezudov in the web form. On failure
            // all four are 0, which stands for no answer and must not be shown as the player's
            // stones.
            if (done)
                onComplete(true, player.StoneR, player.StoneG, player.StoneB, player.StoneVezudovFree);
            else
                onComplete(false, 0, 0, 0, 0);
        }
        co_return;
    }
    co_yield Call<RequestStrongItem, ResponseStrongItem>(
        std::move(request), &SocialSv::StrongItem, FailNetworkRoutine(), CodeRule::SuccessOnly,
        [&](bool success, std::shared_ptr<ResponseStrongItem> reply) {
            if (!onComplete) return;
            // Both tests are needed: the counts are read from the reply, so a success without one
            // is reported as a failure with zeros.
            if (success && reply)
                onComplete(true, reply->StoneR, reply->StoneG, reply->StoneB, reply->StoneVezudov);
            else
                onComplete(false, 0, 0, 0, 0);
        });
}

// The four counts go to the local server one by one, while the web form sends the request whole.
// The web reply's contents are not passed on, so a caller wanting the new totals has to fetch the
// player data.
platform::Routine NetworkSystem::GetStone(RequestStone request, WebApi::OnErrorCoroutine onError,
                                          OnGetStone onComplete) {
    if (_isLocalServer) {
        const bool saved = _localSv.GetStone(request.StoneR, request.StoneG, request.StoneB, request.StoneVezudovFree);
        if (onComplete) onComplete(saved);
        co_return;
    }
    co_yield Call<RequestStone, ResponseStone>(std::move(request), &SocialSv::GetStone, std::move(onError),
                                               CodeRule::AnyReply, [&](bool success, std::shared_ptr<ResponseStone>) {
                                                   if (onComplete) onComplete(success);
                                               });
}

// The counterpart of GetStone with a stricter code rule: a refused reply leaves the next code
// alone. Errors go to FailNetworkRoutine() instead of a routine chosen by the caller.
platform::Routine NetworkSystem::UseStone(RequestStone request, OnUseStone onComplete) {
    if (_isLocalServer) {
        const bool saved = _localSv.UseStone(request.StoneR, request.StoneG, request.StoneB, request.StoneVezudovFree);
        if (onComplete) onComplete(saved);
        co_return;
    }
    co_yield Call<RequestStone, ResponseStone>(std::move(request), &SocialSv::UseStone, FailNetworkRoutine(),
                                               CodeRule::SuccessOnly, [&](bool success, std::shared_ptr<ResponseStone>) {
                                                   if (onComplete) onComplete(success);
                                               });
}

platform::Routine NetworkSystem::ExchangeStone(RequestExchangeStone request, OnExchangeStone onComplete) {
    if (_isLocalServer) {
        // Moving the callback away is fine, since the routine ends right after and does not use it
        // again.
        co_yield NotSupported(std::move(onComplete));
        co_return;
    }
    co_yield Call<RequestExchangeStone, ResponseStone>(std::move(request), &SocialSv::ExchangeStone,
                                                       FailNetworkRoutine(), CodeRule::SuccessOnly,
                                                       [&](bool success, std::shared_ptr<ResponseStone>) {
                                                           if (onComplete) onComplete(success);
                                                       });
}

platform::Routine NetworkSystem::CreateTransferId(RequestCreateTransferId request, OnCreateTransferId onComplete) {
    if (_isLocalServer) {
        co_yield NotSupportLocalServer([] {});
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    // Overwrites whatever id the caller filled in with the one from the local save, which is -1
    // without a save system.
    request.LoginId = _accountData.LoginId();
    co_yield Call<RequestCreateTransferId, ResponseCreateTransferId>(
        std::move(request), &SocialSv::CreateTransferId, FailNetworkRoutine(), CodeRule::SuccessOnly,
        [&](bool success, std::shared_ptr<ResponseCreateTransferId> reply) {
            // The basic save is attempted before the caller hears of the result; a refusal writes
            // nothing.
            if (success) _accountData.Save();
            // A refused reply is held back as null, so the caller can take a non-null reply as a
            // successful one. The list operations below pass on whatever reply came.
            if (onComplete) onComplete(success, success ? std::move(reply) : nullptr);
        });
}

platform::Routine NetworkSystem::TransferAccount(RequestTransfer request, OnTransferAccount onComplete) {
    if (_isLocalServer) {
        co_yield NotSupported(std::move(onComplete));
        co_return;
    }
    request.LoginId = _accountData.LoginId();
    // Passes no error routine, unlike its neighbours, so the caller has to act on the false it
    // receives.
    co_yield Call<RequestTransfer, ResponseTransfer>(std::move(request), &SocialSv::TransferAccount, nullptr,
                                                     CodeRule::SuccessOnly,
                                                     [&](bool success, std::shared_ptr<ResponseTransfer> reply) {
                                                         // The new account id is in place before onComplete
                                                         // runs, so requests the caller starts from there are
                                                         // stamped with it.
                                                         if (success && reply) _accountData.SetTransfer(*reply);
                                                         if (onComplete) onComplete(success);
                                                     });
}

// Web only: the local form shows the notice and reports false without looking at the request.
platform::Routine NetworkSystem::UploadDatabase(RequestUploadDatabase request, OnUploadDatabase onComplete) {
    if (_isLocalServer) {
        co_yield NotSupported(std::move(onComplete));
        co_return;
    }
    co_yield Call<RequestUploadDatabase, ResponseBase>(std::move(request), &SocialSv::UploadDatabase,
                                                       FailNetworkRoutine(), CodeRule::SuccessOnly,
                                                       [&](bool success, std::shared_ptr<ResponseBase>) {
                                                           if (onComplete) onComplete(success);
                                                       });
}

platform::Routine NetworkSystem::GetPlayerDataWithErrorHandle() {
    // Waits for the fetch with an empty callback, so the caller is not told whether it worked.
    co_yield GetPlayerData([](bool) {});
}

// The reply is handed on even when success is false, and it may be null, so callers should test
// both arguments.
platform::Routine NetworkSystem::GetRankingData(RequestGetRankingData request, OnGetRankingData onComplete) {
    if (_isLocalServer) {
        // The rankings are the web service's alone.
        co_yield NotSupportLocalServer([] {});
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    co_yield Call<RequestGetRankingData, ResponseGetRankingData>(
        std::move(request), &SocialSv::GetRankingData, FailNetworkRoutine(), CodeRule::SuccessOnly,
        [&](bool success, std::shared_ptr<ResponseGetRankingData> reply) {
            if (onComplete) onComplete(success, std::move(reply));
        });
}

// Builds from the local tables the reply that the web service would send: one row for each clear
// record, plus the id of the dungeon to offer next.
std::shared_ptr<ResponseGetClearDungeonList> NetworkSystem::LocalDungeonClear() const {
    auto reply = std::make_shared<ResponseGetClearDungeonList>();
    reply->ResCode = 0;
    const PlayerDataTbl& player = _localSv.Database().PlayerData();
    for (const PlayerClearRecord& clear : player.ClearRecords) {
        ClearedDungeonResponse row;
        row.DungeonId = clear.DungeonId;
        // The best cleared turn count of that dungeon; -1: none.
        const PlayerScoreRecord* best = player.FirstRecord(clear.DungeonId);
        row.BestRecord = best ? best->UseTurn : -1;
        reply->DungeonList.push_back(row);
    }
    MasterData* master = MasterData::Instance();
    // Without dungeon data the rows are still returned and NewDungeonId keeps its default. The
    // empty check also protects the index below, which would otherwise become -1.
    if (!master || master->DungeonDatabase().Dungeons().empty()) return reply;
    const auto& dungeons = master->DungeonDatabase().Dungeons();
    const int count = static_cast<int>(dungeons.size());
    // Stays -1 when nothing is cleared or the last cleared id is not in the list; the step below
    // then makes it 0, the first dungeon.
    int index = -1;
    if (!player.ClearRecords.empty()) {
        // The newest entry at the end of the records counts, not the cleared dungeon furthest down
        // the list.
        const int last = player.ClearRecords.back().DungeonId;
        for (int i = 0; i < count; ++i)
            if (dungeons[i] && dungeons[i]->Id == last) index = i;
    }
    // The dungeon after the last one cleared; the last stays the last.
    ++index;
    // With dungeons 10, 20 and 30, a last clear of 20 gives index 1, then 2, so 30 is offered. A
    // last clear of 30 gives 3, which is cut back to 2, so 30 is offered again.
    if (index >= count) index = count - 1;
    if (dungeons[index]) reply->NewDungeonId = dungeons[index]->Id;
    return reply;
}

// The local form always reports success, even with no clears, in which case the list is simply
// empty.
platform::Routine NetworkSystem::GetDungeonClear(OnGetDungeonClear onComplete) {
    if (_isLocalServer) {
        if (onComplete) onComplete(true, LocalDungeonClear());
        co_return;
    }
    co_yield Call<RequestGetClearDungeonList, ResponseGetClearDungeonList>(
        RequestGetClearDungeonList{}, &SocialSv::GetDungeonClear, FailNetworkRoutine(), CodeRule::SuccessOnly,
        [&](bool success, std::shared_ptr<ResponseGetClearDungeonList> reply) {
            if (onComplete) onComplete(success, std::move(reply));
        });
}

// The caller supplies no request; locally the notice is shown first, and false with a null reply
// follows once it is closed.
platform::Routine NetworkSystem::GetExchangeItemList(OnGetExchangeItemList onComplete) {
    if (_isLocalServer) {
        co_yield NotSupportLocalServer([] {});
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    co_yield Call<RequestGetExchangeItemList, ResponseGetExchangeItemList>(
        RequestGetExchangeItemList{}, &SocialSv::GetExchangeItemList, FailNetworkRoutine(), CodeRule::SuccessOnly,
        [&](bool success, std::shared_ptr<ResponseGetExchangeItemList> reply) {
            if (onComplete) onComplete(success, std::move(reply));
        });
}

platform::Routine NetworkSystem::CheckVersion(OnCheckVersion onComplete) {
    if (_isLocalServer) {
        // The master data shipped with the game is the local server's own.
        if (onComplete) onComplete(true);
        co_return;
    }
    RequestCheckVersion request;
    // Without master data the request keeps its default version.
    if (MasterData* master = MasterData::Instance()) request.Version = master->VersionDate();
    co_yield Call<RequestCheckVersion, ResponseCheckVersion>(
        std::move(request), &SocialSv::CheckVersion, FailNetworkRoutine(), CodeRule::SuccessOnly,
        [&](bool success, std::shared_ptr<ResponseCheckVersion> reply) {
            // True needs a completed call, a reply, and the reply's own Success. A false can
            // therefore mean either a failed call or a version the service turned down.
            if (onComplete) onComplete(success && reply && reply->Success);
        });
}

// This overload answers the caller and, on the local server, shows the notice. The one without
// arguments stores the flag instead.
platform::Routine NetworkSystem::CheckAvailablePresentBox(OnIsAvailablePresentBox onComplete) {
    if (_isLocalServer) {
        co_yield NotSupportLocalServer([] {});
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    co_yield Call<RequestIsAvailablePresentBox, ResponseIsAvailablePresentBox>(
        RequestIsAvailablePresentBox{}, &SocialSv::IsAvailablePresentBox, FailNetworkRoutine(),
        CodeRule::SuccessOnly, [&](bool success, std::shared_ptr<ResponseIsAvailablePresentBox> reply) {
            if (onComplete) onComplete(success, std::move(reply));
        });
}

platform::Routine NetworkSystem::CheckAvailablePresentBox() {
    // Leaves before the overload is called, so a local game sees no notice from this check and the
    // flag keeps its value.
    if (_isLocalServer) co_return;
    co_yield CheckAvailablePresentBox([this](bool, std::shared_ptr<ResponseIsAvailablePresentBox> reply) {
        // A refusal carries the flag too (false when it has none).
        if (reply) IsAvailablePresentBox = reply->Available;
    });
}

// As with the rankings, a refused reply is passed on unchanged, so a non-null reply alone does not
// mean success.
platform::Routine NetworkSystem::GetPresentBoxList(OnGetPresentBoxList onComplete) {
    if (_isLocalServer) {
        co_yield NotSupportLocalServer([] {});
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    co_yield Call<RequestGetPresentBoxList, ResponseGetPresentBoxList>(
        RequestGetPresentBoxList{}, &SocialSv::GetPresentBoxList, FailNetworkRoutine(), CodeRule::SuccessOnly,
        [&](bool success, std::shared_ptr<ResponseGetPresentBoxList> reply) {
            if (onComplete) onComplete(success, std::move(reply));
        });
}

// Builds its own request, so the caller chooses nothing but the callback; locally it ends with the
// notice, false and a null reply.
platform::Routine NetworkSystem::GetPresentBox(OnGetPresentBox onComplete) {
    if (_isLocalServer) {
        co_yield NotSupportLocalServer([] {});
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    RequestGetPresentBox request;
    // Carries the platform like every other request that names one.
    request.Platform = ServerDefine::GetPlatform();
    co_yield Call<RequestGetPresentBox, ResponseGetPresentBox>(
        std::move(request), &SocialSv::GetPresentBox, FailNetworkRoutine(), CodeRule::SuccessOnly,
        [&](bool success, std::shared_ptr<ResponseGetPresentBox> reply) {
            if (onComplete) onComplete(success, std::move(reply));
        });
}
