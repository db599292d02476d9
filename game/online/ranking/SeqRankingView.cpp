/*
 * Shows one dungeon's ranking and reloads it when a tab is tapped. Awake takes the dungeon from
 * the scene parameter, Init builds the screen and loads the first ranking, and MainUpdate then
 * idles. A tap moves the state machine to that tab's state, whose routine loads the ranking and
 * returns to MainUpdate. The state doubles as the lock that keeps a second tap out during a load.
 */
#include "game/online/ranking/SeqRankingView.h"

#include <memory>

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/run/GameEngine.h"
#include "game/online/NetworkSystem.h"
#include "game/online/ranking/RankingUIBridge.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqRankingView, "SeqRankingView") {}

void SeqRankingView::Awake() {
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
    // so a foreign or empty parameter just leaves _hasDungeon false.
    if (SequenceManager* sequencer = SequenceManager::Instance())
        if (const auto* given = std::any_cast<GameEngine::SettingData>(&sequencer->GetParameter());
            given != nullptr && given->DungeonData) {
            _selectDungeonId = given->DungeonData->Id;
            _hasDungeon = true;
        }
    _stateMachine.RegisterCoroutineThis(*this);
}

platform::Routine SeqRankingView::Init() {
    SequenceManager* sequencer = SequenceManager::Instance();
    if (!_hasDungeon) {
        // Nothing to look up: home, while the screen is still covered.
        if (sequencer != nullptr) sequencer->NextSceneNoFade(SceneDef::Home, true);
        co_return;
    }
    bool barReady = false, screenReady = false;
    platform::Ref<SeqRankingView> self(this);
    // Readiness is set even when the bar is null, so that a failed creation does not hold up the
    // scene. The same goes for the screen below, which is why _rankingUI is tested before use.
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        if (!self) return;
        if (bar != nullptr) bar->SetMini();
        barReady = true;
    });
    RankingUIBridge::Instantiate([self, &screenReady](RankingUIBridge* screen) {
        if (!self) return;
        self->_rankingUI = screen;
        screenReady = true;
    });
    while (!barReady || !screenReady) co_yield nullptr;

    if (_rankingUI) {
        // The handlers live in the screen's tab strip and hold a Ref, so a tap after this scene
        // object has gone returns false.
        _rankingUI->SetEvents([self] { return self && self->OnTab(State::TotalRanking); },
                              [self] { return self && self->OnTab(State::MonthlyRanking); },
                              [self] { return self && self->OnTab(State::LastMonthlyRanking); });
        if (MasterData* master = MasterData::Instance())
            if (auto dungeon = master->DungeonDatabase().FindId(_selectDungeonId))
                _rankingUI->SetDungeonTitle(dungeon->GetName(MessageTextSystem::Language()).value_or(""));
    }
    // Loaded before the fade-in is granted, so the first ranking is requested and placed while the
    // screen is still covered.
    co_yield LoadRanking(_rankingMode, _selectDungeonId);
    if (sequencer != nullptr) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

bool SeqRankingView::OnTab(State next) {
    // A tap during Init or another tab's load is refused here, before the sound plays. The result
    // tells the tab strip whether the tap was taken.
    if (_stateMachine.Current() != State::MainUpdate) return false;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
    _stateMachine.Next(next);
    return true;
}

platform::Routine SeqRankingView::MainUpdate() {
    for (;;) co_yield nullptr;
}

// The three tab states are not coroutines themselves; they hand back the routine that Show
// creates.
platform::Routine SeqRankingView::TotalRanking() { return Show(RankingMode::Total); }
platform::Routine SeqRankingView::MonthlyRanking() { return Show(RankingMode::Monthly); }
platform::Routine SeqRankingView::LastMonthlyRanking() { return Show(RankingMode::Last); }

platform::Routine SeqRankingView::Show(RankingMode mode) {
    // Set before the request, so CurrentMode already names the new tab while its ranking is
    // loading.
    _rankingMode = mode;
    co_yield LoadRanking(_rankingMode, _selectDungeonId);
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqRankingView::LoadRanking(RankingMode mode, int dungeonId) {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    RequestGetRankingData request;
    request.Mode = static_cast<int>(mode);
    request.DungeonId = dungeonId;
    // Stays null on a failed request and also on a success without a body; both end in FailNetwork
    // below.
    std::shared_ptr<ResponseGetRankingData> reply;
    co_yield network->GetRankingData(std::move(request),
                                     [&reply](bool success, std::shared_ptr<ResponseGetRankingData> response) {
                                         if (success) reply = std::move(response);
                                     });
    if (reply) {
        if (_rankingUI) co_yield _rankingUI->SetRankingData(std::move(reply));
    } else {
        co_yield network->FailNetwork();
    }
}
