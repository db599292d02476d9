#pragma once
// A development console that calls the web back end's operations one by one
// with fixed requests; its purchases go through the scene's purchaser (the
// game's own when the scene has none). It keeps its own unique id and next code and stamps
// every request with them, and its saved account is its own (ConsoleAccount),
// so the player's account, preferences and save stay as they were. It shows
// no reply data: it is watched from the service's side.
#include <memory>
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/core/EnumNames.h"
#include "game/core/StateMachine.h"
#include "game/devtools/common/ConfirmButton.h"
#include "game/devtools/common/ConsoleAccount.h"
#include "game/online/wire/SocialSv.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/immediate/Gui.h"

class Purchaser;

class SocialSvTestMain : public CustomBehaviour, public platform::GuiHook {
    PLATFORM_REGISTRABLE(SocialSvTestMain);

public:
    enum class State : int {
        MainUpdate = 0, IsServerAlive = 1, IsAvailableLoginId = 2, Login = 3, LoginFail = 4, TestService = 5,
        TestServiceFail = 6, GetStone = 7, UseStone = 8, ExchangeStone = 9, BuyStone1 = 10, BuyStone10 = 11,
        BuyStone100 = 12, GetPlayerData = 13, GetRankingData = 14, GetItem = 15, GetItemList = 16, UseItem = 17,
        CreateTransferId = 18, Transfer = 19, GetPresentBoxList = 20, GetPresentBox = 21, UploadPlayResult = 22,
        StrongItem = 23, UploadDatabase = 24, UpdateRank = 25, UploadDungeonScore = 26, GetClearDungeonList = 27,
        GetExchangeItemList = 28, UpdateItemLock = 29, CheckVersion = 30,
    };
    CLASS_ENUM_NAMES(State, MainUpdate, IsServerAlive, IsAvailableLoginId, Login, LoginFail, TestService,
                     TestServiceFail, GetStone, UseStone, ExchangeStone, BuyStone1, BuyStone10, BuyStone100,
                     GetPlayerData, GetRankingData, GetItem, GetItemList, UseItem, CreateTransferId, Transfer,
                     GetPresentBoxList, GetPresentBox, UploadPlayResult, StrongItem, UploadDatabase, UpdateRank,
                     UploadDungeonScore, GetClearDungeonList, GetExchangeItemList, UpdateItemLock, CheckVersion)

    // The fixed names of the start-up step; neither is ever stored.
    static constexpr const char* LatinTestName = "Tester";
    static constexpr const char* KanaTestName = "てすと";

    State CurrentState() const { return _stateMachine.Current(); }
    int UniqueId() const { return _uniqueId; }
    int NextCode() const { return _nextCode; }
    const ConsoleAccount& Account() const { return _account; }

    void OnPurchaseComplete(bool success, std::shared_ptr<ResponseBuyStone> response);
    void OnGui() override;
    bool GuiActive() const override { return IsActiveAndEnabled(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override { _stateMachine.Update(); }

private:
    platform::Routine IsServerAlive();
    platform::Routine MainUpdate();
    platform::Routine Buy(State state);
    // Stamps the request, runs the operation without an error routine, takes
    // the reply's next code unless told not to, then back to MainUpdate.
    template <class Request, class Response>
    platform::Routine Send(Request request,
                           platform::Routine (SocialSv::*send)(const Request&, SocialSv::OnError,
                                                               SocialSv::OnReply<Response>),
                           bool takeCode = true, std::function<void(bool, Response*)> also = {});
    void Operation(State state, std::function<platform::Routine()> routine);
    void Switch(const char* label, State state);
    SocialSv* Sv() const;

    StateMachine<State> _stateMachine{State::IsServerAlive};
    int _nextCode = -1;
    int _uniqueId = -1;
    platform::Ref<Purchaser> _purchaser;
    ConsoleAccount _account;
    ConfirmButton _clear;
};
