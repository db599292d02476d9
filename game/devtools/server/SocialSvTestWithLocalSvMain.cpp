/*
 * Runs a chain of state routines. Init waits for the network system and selects the local server;
 * Login leads to Home or, when the login is refused, to NameEntry; the second login in Home opens
 * Game. NameEntry and Home go back to Init through a dialog when they fail. In Game the buttons of
 * OnGui only set flags or store a request, and the routine's loop sends them in turn and clears
 * them. _console shows the latest step or result.
 */
#include "game/devtools/server/SocialSvTestWithLocalSvMain.h"

#include "game/core/DialogManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/MoneyJsonData.h"
#include "game/devtools/server/LocalSvViewMain.h"
#include "platform/object/Random.h"

PLATFORM_REGISTER_COMPONENT(SocialSvTestWithLocalSvMain, "SocialSvTestWithLocalSvMain") {}

using platform::Gui;

void SocialSvTestWithLocalSvMain::OnGui() {
    platform::GuiScale doubled(2.0f);
    // Drawn before the state check, so the save can be cleared and the text read in every state.
    if (_clear.Draw("Clear"))
        if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->Clear();
    Gui::Label(_console);
    if (_stateMachine.Current() != State::Game) return;

    Gui::BeginHorizontal();
    if (Gui::Button("RedStone")) _reqRedStone = true;
    if (Gui::Button("GreenStone")) _reqGreenStone = true;
    if (Gui::Button("BlueStone")) _reqBlueStone = true;
    if (Gui::Button("FullStone")) _reqFullStone = true;
    if (Gui::Button("TotalRank")) _console = "Not Support";
    Gui::EndHorizontal();

    MasterData* master = MasterData::Instance();
    NetworkSystem* network = NetworkSystem::Instance();
    // Returns after EndHorizontal and before the first BeginArea, so the begin and end calls stay
    // paired.
    if (master == nullptr || network == nullptr) return;
    ItemDatabase& items = master->ItemDatabase();

    Gui::BeginArea({0, 180, 270, 200});
    Gui::BeginScrollView(_scrollItemList);
    for (const std::string& name : items.GetAllList()) {
        if (!Gui::Button(name)) continue;
        auto record = items.FindName(name);
        // A press on a stone does nothing here; stones are asked for through the flags above.
        if (!record || std::dynamic_pointer_cast<StoneJsonData>(record)) continue;
        auto request = std::make_shared<RequestGetItem>();
        ItemStruct item;
        item.ItemId = record->Id;
        item.Level = platform::Random::Range(0, 100);
        item.R = platform::Random::Range(0, 255);
        item.G = platform::Random::Range(0, 255);
        item.B = platform::Random::Range(0, 255);
        request->Items.push_back(item);
        // Replaces a request that Game has not picked up yet, so of several quick presses the last
        // one counts.
        _requestGetItem = request;
    }
    Gui::EndScrollView();
    Gui::EndArea();

    // Starts at 380, which is 180 + 200, directly under the first area.
    Gui::BeginArea({0, 380, 270, 200});
    Gui::BeginScrollView(_scrollItemDatabase);
    const PlayerItemTbl& owned = network->LocalSv().Database().PlayerItem();
    // The loop only reads the table. A press stores the row's two ids and Game uses the item
    // later, so this loop does not change the rows it walks. An item without a master record shows
    // its number as the label.
    for (int i = 0; i < owned.Count(); ++i) {
        const PlayerItemRecord& row = owned.Get(i);
        auto record = items.Find(row.ItemId);
        if (!Gui::Button(record ? record->Name : std::to_string(row.ItemId))) continue;
        auto request = std::make_shared<RequestUseItem>();
        request->Items.push_back(ItemMultiStruct{row.ItemId, row.MultiId});
        _requestUseItem = request;
    }
    LocalSvViewMain::DrawTables();
    Gui::EndScrollView();
    Gui::EndArea();
}

// The later states use NetworkSystem::Instance() without a null test and rely on this wait having
// come first.
platform::Routine SocialSvTestWithLocalSvMain::Init() {
    while (NetworkSystem::Instance() == nullptr) co_yield nullptr;
    _console = "Init";
    // This console works with the on-device server's tables.
    NetworkSystem::Instance()->SetLocalServer();
    NetworkSystem::Instance()->ClearBringItem();
    _stateMachine.Next(State::Login);
}

platform::Routine SocialSvTestWithLocalSvMain::Login() {
    _console = "Login";
    co_yield NetworkSystem::Instance()->Login([this](NetworkSystem::LoginState state) { _loginState = state; });
    if (_loginState == NetworkSystem::LoginState::FailLogin) {
        _console = "FailLogin!";
        _stateMachine.Next(State::NameEntry);
        co_return;
    }
    if (_loginState == NetworkSystem::LoginState::SuccessLogin) {
        _console = "SuccessLogin!";
        _stateMachine.Next(State::Home);
        co_return;
    }
    // Any other result shows the dialog and picks no next state.
    _console = "FailServer!";
    DialogManager::DialogOk dialog;
    dialog.Title = MessageTextSystem::NetworkError();
    dialog.Message = MessageTextSystem::SetupLocalServer();
    dialog.OnClick = [] {};
    co_yield DialogManager::OpenOk(std::move(dialog));
}

platform::Routine SocialSvTestWithLocalSvMain::ReturnToInit() {
    DialogManager::DialogOk dialog;
    dialog.Title = MessageTextSystem::NetworkError();
    dialog.Message = MessageTextSystem::ReturnLogin();
    // The state changes on the click, not when the dialog opens, so the failure text stays until
    // the user confirms.
    dialog.OnClick = [this] {
        _console = "Init";
        _stateMachine.Next(State::Init);
    };
    co_yield DialogManager::OpenOk(std::move(dialog));
}

platform::Routine SocialSvTestWithLocalSvMain::NameEntry() {
    NetworkSystem* network = NetworkSystem::Instance();
    // The account is created under a random test name, which is not kept:
    // the saved name goes back to what it was once the account exists.
    const std::string savedName = network->Name();
    network->SetName(std::to_string(platform::Random::Range(0, 9999)));
    bool success = false;
    co_yield network->CreateAccount([&](bool ok) { success = ok; });
    // Comes before BasicSave so that the save runs with the old name back in place, and is done
    // after a failed creation too.
    network->SetName(savedName);
    if (LocalSaveSystem* save = LocalSaveSystem::Instance()) save->BasicSave();
    if (success) {
        _console = "Home";
        _stateMachine.Next(State::Home);
        co_return;
    }
    co_yield ReturnToInit();
}

platform::Routine SocialSvTestWithLocalSvMain::Home() {
    // Starts as a failure, so a login that never reports a state leads back to Init.
    NetworkSystem::LoginState state = NetworkSystem::LoginState::FailServer;
    co_yield NetworkSystem::Instance()->Login([&](NetworkSystem::LoginState s) { state = s; });
    if (state == NetworkSystem::LoginState::SuccessLogin) {
        _console = "SuccessLogin!!";
        _stateMachine.Next(State::Game);
        co_return;
    }
    co_yield ReturnToInit();
}

// The flag is a reference and must outlive the routine; the callers pass member fields. The
// request and the text are copies in the coroutine frame, where the callback can still read them.
platform::Routine SocialSvTestWithLocalSvMain::GetStone(bool& flag, RequestStone request, std::string done) {
    co_yield NetworkSystem::Instance()->GetStone(request, nullptr, [&](bool ok) {
        if (ok) _console = done;
    });
    // Cleared after the reply and also on failure: presses during the call do not queue a second
    // one, and a refused request is not repeated.
    flag = false;
}

platform::Routine SocialSvTestWithLocalSvMain::Game() {
    _console = "Game";
    NetworkSystem* network = NetworkSystem::Instance();
    for (;;) {
        if (_reqRedStone) {
            RequestStone r;
            r.StoneR = 10;
            co_yield GetStone(_reqRedStone, r, "StoneR");
        }
        if (_reqGreenStone) {
            RequestStone r;
            r.StoneG = 10;
            co_yield GetStone(_reqGreenStone, r, "StoneG");
        }
        if (_reqBlueStone) {
            RequestStone r;
            r.StoneB = 10;
            co_yield GetStone(_reqBlueStone, r, "StoneB");
        }
        if (_reqFullStone) {
            RequestStone r;
            r.StoneVezudov = 10;
            co_yield GetStone(_reqFullStone, r, "StoneFull");
        }
        if (_requestGetItem) {
            // The local pointer keeps this request alive for the call and its callback, even if
            // OnGui stores a new one in the member meanwhile.
            const auto request = _requestGetItem;
            co_yield network->GetItem(*request, nullptr, [&](bool ok) {
                if (ok) _console = "GetItem:" + std::to_string(request->Items.front().ItemId);
            });
            _requestGetItem.reset();
        }
        if (_requestUseItem) {
            const auto request = _requestUseItem;
            co_yield network->UseItem(*request, nullptr, [&](bool ok) {
                if (ok)
                    _console = "UseItem:" + std::to_string(request->Items.front().ItemId) +
                               " Multi:" + std::to_string(request->Items.front().MultiId);
            });
            _requestUseItem.reset();
        }
        // Gives the frame back; without it a pass with nothing to send would loop forever.
        co_yield nullptr;
    }
}
