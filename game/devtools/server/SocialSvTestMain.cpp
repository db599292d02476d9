/*
 * Drives the service through a state machine with one coroutine per operation. Awake registers the
 * routines, Start finds the purchaser and loads the console's account, and the machine begins with
 * the server check. A button in OnGui picks a state; its routine sends a request and goes back to
 * MainUpdate, where the buttons show again. The routines share _uniqueId and _nextCode: a request
 * made through Send carries both, and its reply normally brings the code for the request after it,
 * so operations have to run one at a time.
 */
#include "game/devtools/server/SocialSvTestMain.h"

#include "game/core/Define.h"
#include "game/data/MasterData.h"
#include "game/devtools/common/DevelopPurchaser.h"
#include "game/online/NetworkSystem.h"
#include "game/online/shop/Purchaser.h"
#include "game/online/wire/ServerDefine.h"

PLATFORM_REGISTER_COMPONENT(SocialSvTestMain, "SocialSvTestMain") {}

using platform::Gui;

// Asks the network system anew at each call, so the console stores no pointer to the service; the
// result is null while there is no network system.
SocialSv* SocialSvTestMain::Sv() const {
    NetworkSystem* network = NetworkSystem::Instance();
    return network ? &network->SocialSv() : nullptr;
}

// The request is taken by value so that it lives in the coroutine frame while the operation, which
// gets a reference to it, runs. Response is deduced from the method pointer. With no network
// system nothing is sent and the console goes straight back to MainUpdate.
template <class Request, class Response>
platform::Routine SocialSvTestMain::Send(Request request,
                                         platform::Routine (SocialSv::*send)(const Request&, SocialSv::OnError,
                                                                             SocialSv::OnReply<Response>),
                                         bool takeCode, std::function<void(bool, Response*)> also) {
    if (SocialSv* sv = Sv()) {
        // Both values are -1 until a reply has set them, so an operation pressed before any login
        // goes out with -1 and -1.
        request.UniqueId = _uniqueId;
        request.NextCode = _nextCode;
        co_yield (sv->*send)(request, nullptr, [&](bool success, std::shared_ptr<Response> reply) {
            // The code is taken from any reply that exists, whatever success says. The extra
            // callback runs after that and gets null when there is no reply.
            if (reply && takeCode) _nextCode = reply->NextCode;
            if (also) also(success, reply.get());
        });
    }
    // Reached after a failure too; without it OnGui would go on drawing nothing.
    _stateMachine.Next(State::MainUpdate);
}

// Takes a function that makes the routine, not the routine itself, so each entry of the state can
// start a fresh one with the values current at that time.
void SocialSvTestMain::Operation(State state, std::function<platform::Routine()> routine) {
    _stateMachine.RegisterCoroutine(state, std::move(routine));
}

// A state without an entry here would have no routine to bring the console back to MainUpdate. The
// captures of a coroutine lambda live in the closure, not in the coroutine frame, so the
// registered function has to stay alive while its routine runs.
void SocialSvTestMain::Awake() {
    _stateMachine.RegisterCoroutine(State::MainUpdate, [this] { return MainUpdate(); }, [] {});
    Operation(State::IsServerAlive, [this] { return IsServerAlive(); });
    // Unlike the start-up check, this one drops the answer: a granted id is not stored.
    Operation(State::IsAvailableLoginId, [this]() -> platform::Routine {
        if (SocialSv* sv = Sv())
            co_yield sv->IsAvailableLoginId(_account.LoginId, _account.LoginPassword, _account.Name, nullptr,
                                            [](bool, int, const std::string&) {});
        _stateMachine.Next(State::MainUpdate);
    });
    // Both states share one body. The state is captured by value because the loop variable is gone
    // by the time the routine runs.
    for (State login : {State::Login, State::LoginFail}) {
        Operation(login, [this, login]() -> platform::Routine {
            if (SocialSv* sv = Sv()) {
                // LoginFail sends -1 as the id, with the account's password unchanged.
                const int loginId = login == State::Login ? _account.LoginId : -1;
                co_yield sv->Login(loginId, _account.LoginPassword, std::to_string(Define::AppVer), nullptr,
                                   [&](bool, std::shared_ptr<ResponseLogin> reply) {
                                       // Without a reply the id and code stay as they were. A
                                       // reply replaces both, for LoginFail too, but only Login
                                       // takes over the name.
                                       if (!reply) return;
                                       _uniqueId = reply->UniqueId;
                                       _nextCode = reply->NextCode;
                                       if (login == State::Login) _account.Name = reply->Name;
                                   });
            }
            _stateMachine.Next(State::MainUpdate);
        });
    }
    for (State test : {State::TestService, State::TestServiceFail}) {
        Operation(test, [this, test]() -> platform::Routine {
            if (SocialSv* sv = Sv()) {
                const bool pass = test == State::TestService;
                // TestServiceFail sends 0 in place of the current code and ignores the code that
                // comes back, so _nextCode is left as it was for the next operation.
                co_yield sv->TestService(_uniqueId, pass ? _nextCode : 0, [&](bool, int next) {
                    if (pass) _nextCode = next;
                });
            }
            _stateMachine.Next(State::MainUpdate);
        });
    }
    Operation(State::GetStone, [this] {
        RequestStone r;
        r.Platform = ServerDefine::GetPlatform();
        r.StoneR = 1, r.StoneG = 2, r.StoneB = 3, r.StoneVezudovFree = 10, r.StoneVezudov = 4;
        return Send(r, &SocialSv::GetStone);
    });
    Operation(State::UseStone, [this] {
        RequestStone r;
        r.Platform = ServerDefine::GetPlatform();
        // The amounts match those of GetStone except for the free stones: 10 are asked for there
        // and 5 used here, so one granted pair leaves 5 free stones over.
        r.StoneR = 1, r.StoneG = 2, r.StoneB = 3, r.StoneVezudovFree = 5, r.StoneVezudov = 4;
        return Send(r, &SocialSv::UseStone);
    });
    Operation(State::ExchangeStone, [this] {
        RequestExchangeStone r;
        r.Platform = ServerDefine::GetPlatform();
        r.GetStoneR = 50, r.GetStoneG = 50, r.GetStoneB = 0;
        r.GetItem = ItemStruct{0, 0, 1, 0, 10, 10, 10};
        r.GetItemCount = 2;
        r.UseStoneVezudovFree = 5, r.UseStoneVezudov = 5;
        return Send(r, &SocialSv::ExchangeStone);
    });
    // One routine serves the three buttons and chooses the pack by the captured state.
    for (State buy : {State::BuyStone1, State::BuyStone10, State::BuyStone100})
        Operation(buy, [this, buy] { return Buy(buy); });
    Operation(State::GetPlayerData, [this] {
        RequestGetPlayerData r;
        r.Platform = ServerDefine::GetPlatform();
        return Send(r, &SocialSv::GetPlayerData);
    });
    Operation(State::GetRankingData, [this] {
        RequestGetRankingData r;
        r.Mode = 0, r.DungeonId = 1;
        return Send(r, &SocialSv::GetRankingData);
    });
    Operation(State::GetItem, [this] {
        RequestGetItem r;
        r.Items = {ItemStruct{0, 0, 1, 2, 10, 20, 30}, ItemStruct{1, 1, 2, 5, 30, 40, 50}};
        return Send(r, &SocialSv::GetItem);
    });
    Operation(State::GetItemList, [this] { return Send(RequestGetItemList{}, &SocialSv::GetItemList); });
    Operation(State::UseItem, [this] {
        RequestUseItem r;
        r.Items = {ItemMultiStruct{0, 0}, ItemMultiStruct{1, 0}};
        return Send(r, &SocialSv::UseItem);
    });
    Operation(State::CreateTransferId, [this] {
        RequestCreateTransferId r;
        r.LoginId = _account.LoginId;
        return Send(r, &SocialSv::CreateTransferId);
    });
    Operation(State::Transfer, [this] {
        RequestTransfer r;
        r.LoginId = _account.LoginId;
        r.TransferId = "731942";
        // The template arguments are spelled out because Response cannot be deduced from a lambda
        // passed as a std::function. Send has already taken the next code when the lambda replaces
        // the unique id, so later requests carry the id and code of the same reply.
        return Send<RequestTransfer, ResponseTransfer>(r, &SocialSv::TransferAccount, true,
                                                       [this](bool success, ResponseTransfer* reply) {
                                                           if (success && reply) _uniqueId = reply->UniqueId;
                                                       });
    });
    Operation(State::GetPresentBoxList,
              [this] { return Send(RequestGetPresentBoxList{}, &SocialSv::GetPresentBoxList); });
    Operation(State::GetPresentBox, [this] {
        RequestGetPresentBox r;
        r.Platform = ServerDefine::GetPlatform();
        return Send(r, &SocialSv::GetPresentBox);
    });
    Operation(State::UploadPlayResult, [this] {
        RequestPlayResult r;
        r.DungeonId = 0, r.ResultFloor = 25, r.UseTurn = 900, r.Message = "Clear:test";
        // Passing false leaves _nextCode alone, so the following request goes out with the same
        // code as this one.
        return Send(r, &SocialSv::UploadPlayResult, false);
    });
    Operation(State::StrongItem, [this] {
        RequestStrongItem r;
        r.ItemId = 1, r.MultiId = 0, r.Strong = 10, r.R = 10, r.G = 100, r.B = 150;
        r.UseStoneR = 1, r.UseStoneG = 2, r.UseStoneB = 2, r.UseStoneVezudovFree = 10, r.UseStoneVezudov = 1;
        r.MaterialItemId = 0, r.MaterialMultiId = 0, r.Platform = 0;
        return Send(r, &SocialSv::StrongItem);
    });
    Operation(State::UploadDatabase, [this] {
        RequestUploadDatabase r;
        r.PlayerData = PlayerDataStruct{10, 20, 30, 100, 100, 2};
        r.Items = {ItemDataStruct{0, 1, 0, 1, 10, 50, 10, 20, 30}};
        return Send(r, &SocialSv::UploadDatabase);
    });
    Operation(State::UpdateRank, [this] {
        RequestUpdateRank r;
        r.IncTotalRank = 10, r.TerevanRank = 1;
        return Send(r, &SocialSv::UpdateRank);
    });
    Operation(State::UploadDungeonScore, [this] {
        RequestUploadDungeonScore r;
        r.DungeonId = 11, r.FloorNo = 2, r.IsClear = 1, r.UseTurn = 120;
        r.R = 100, r.G = 50, r.B = 10, r.WR = 200, r.WG = 250, r.WB = 210, r.AR = 210, r.AG = 150, r.AB = 110;
        r.WeaponId = 1, r.ArmorId = 2, r.RecordCleared = true;
        return Send(r, &SocialSv::UploadDungeonScore);
    });
    Operation(State::GetClearDungeonList,
              [this] { return Send(RequestGetClearDungeonList{}, &SocialSv::GetDungeonClear); });
    Operation(State::GetExchangeItemList,
              [this] { return Send(RequestGetExchangeItemList{}, &SocialSv::GetExchangeItemList); });
    Operation(State::UpdateItemLock, [this] {
        RequestUpdateItemLock r;
        r.ItemId = 6, r.MultiId = 0, r.LockFlg = true;
        return Send(r, &SocialSv::UpdateItemLock);
    });
    Operation(State::CheckVersion, [this] {
        RequestCheckVersion r;
        // Without master data the request keeps its default version.
        if (MasterData* master = MasterData::Instance()) r.Version = master->VersionDate();
        return Send(r, &SocialSv::CheckVersion);
    });
}

void SocialSvTestMain::Start() {
    // The reference may be null, now or later, so Buy and OnGui test it at each use.
    _purchaser = DevelopPurchaser(*this);
    _account.Load();
}

// Ends after one step and names no next state: from here only a button moves the console on.
platform::Routine SocialSvTestMain::MainUpdate() {
    co_yield nullptr;
}

// The start-up step; no button leads back to it. It waits for the network system, asks whether the
// server answers, and then offers the console's login id. Both outcomes end in MainUpdate, so the
// buttons appear even when the server is not there.
platform::Routine SocialSvTestMain::IsServerAlive() {
    while (Sv() == nullptr) co_yield nullptr;
    bool alive = false;
    co_yield Sv()->IsServerAlive(nullptr, [&](bool ok) { alive = ok; });
    if (!alive) {
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    // An empty name becomes the Latin test name and any other the kana one, so the request carries
    // one of these two whatever the account held before.
    _account.Name = _account.Name.empty() ? LatinTestName : KanaTestName;
    co_yield Sv()->IsAvailableLoginId(_account.LoginId, _account.LoginPassword, _account.Name, nullptr,
                                      [&](bool available, int loginId, const std::string&) {
                                          // Only a granted id is kept, with its password; never the name.
                                          if (available) _account.StoreLogin(loginId);
                                      });
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SocialSvTestMain::Buy(State state) {
    Purchaser* purchaser = _purchaser.get();
    if (purchaser != nullptr) {
        // The purchase carries the console's account, and only this purchase:
        // the purchaser may be the game's own.
        struct OwnAccountScope {
            // A Ref and not a raw pointer, because the purchaser may be destroyed while the
            // purchase waits; the destructor then finds null and does nothing. The destructor also
            // runs when the routine is dropped half-way, which a plain reset after the last yield
            // would not.
            platform::Ref<Purchaser> purchaser;
            ~OwnAccountScope() {
                if (Purchaser* p = purchaser.get()) p->Account.reset();
            }
        } scope{purchaser};
        // Set only once the scope exists, so leaving the routine by any way takes the account off
        // again. The code that follows the purchase comes back through OnPurchaseComplete.
        purchaser->Account = Purchaser::OwnAccount{_uniqueId, _nextCode};
        // The purchase runs inside this routine, which goes with the console.
        const Purchaser::OnComplete done = [this](bool success, std::shared_ptr<ResponseBuyStone> response) {
            OnPurchaseComplete(success, std::move(response));
        };
        // The button labels and the packs differ: "BuyStone1" buys the 10-stone pack.
        if (state == State::BuyStone1) co_yield purchaser->BuyStone10(done);
        // The state does not change across the yields, so at most one of the three calls runs, and
        // the raw pointer is not used again after it.
        if (state == State::BuyStone10) co_yield purchaser->BuyStone50(done);
        if (state == State::BuyStone100) co_yield purchaser->BuyStone100(done);
    }
    _stateMachine.Next(State::MainUpdate);
}

// Takes the code from any response, also that of a failed purchase, so the console's next request
// goes on from it.
void SocialSvTestMain::OnPurchaseComplete(bool, std::shared_ptr<ResponseBuyStone> response) {
    if (response) _nextCode = response->NextCode;
}

// Only names the next state; the routine registered for it does the work.
void SocialSvTestMain::Switch(const char* label, State state) {
    if (Gui::Button(label)) _stateMachine.Next(state);
}

void SocialSvTestMain::OnGui() {
    // Nothing while the start-up routine or an operation runs.
    if (_stateMachine.Current() != State::MainUpdate) return;
    // A named object, so the scale lasts for all the drawing below and ends with the function.
    platform::GuiScale doubled(2.0f);
    // Two columns, so every button fits a phone screen at twice the size.
    Gui::BeginHorizontal();
    Gui::BeginVertical();
    // Clears the console's account only; _uniqueId and _nextCode keep their values.
    if (_clear.Draw("ClearSettingData")) _account.Clear();
    Switch("IsAvailableLoginId", State::IsAvailableLoginId);
    Switch("Login", State::Login);
    Switch("CheckVersion", State::CheckVersion);
    Switch("LoginFail", State::LoginFail);
    Switch("UpdateItemLock", State::UpdateItemLock);
    Switch("GetClearDungeonList", State::GetClearDungeonList);
    Switch("GetExchangeItemList", State::GetExchangeItemList);
    Switch("TestService", State::TestService);
    Switch("TestServiceFail", State::TestServiceFail);
    Switch("GetStone", State::GetStone);
    Switch("UseStone", State::UseStone);
    Switch("ExchangeStone", State::ExchangeStone);
    // The buy buttons show only while the purchaser accepts a purchase. Otherwise a label takes
    // their place, also when there is no purchaser.
    if (Purchaser* purchaser = _purchaser.get(); purchaser && purchaser->IsBuyAccept()) {
        Switch("BuyStone1", State::BuyStone1);
        Switch("BuyStone10", State::BuyStone10);
        Switch("BuyStone100", State::BuyStone100);
    } else {
        Gui::Label(purchaser && purchaser->IsFail() ? "Purchase fail" : "Purchase processing...");
    }
    Gui::EndVertical();
    Gui::BeginVertical();
    Switch("GetPlayerData", State::GetPlayerData);
    Switch("GetRankingData", State::GetRankingData);
    Switch("GetItem", State::GetItem);
    Switch("GetItemList", State::GetItemList);
    Switch("UseItem", State::UseItem);
    Switch("StrongItem", State::StrongItem);
    Switch("CreateTransferId", State::CreateTransferId);
    Switch("TransferAccount", State::Transfer);
    Switch("PresentBoxList", State::GetPresentBoxList);
    Switch("GetPresentBox", State::GetPresentBox);
    Switch("PlayResult", State::UploadPlayResult);
    Switch("UploadDatabase", State::UploadDatabase);
    Switch("UpdateRank", State::UpdateRank);
    Switch("UploadDungeonScore", State::UploadDungeonScore);
    Gui::EndVertical();
    Gui::EndHorizontal();
}
