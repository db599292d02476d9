/*
 * Runs an enhancement scene as a state machine: Init builds the screens and loads the data,
 * MainUpdate idles until a button handler picks the next state, Strong carries out one enhancement
 * and comes back, and Close leaves the scene. The screen and popup come from virtual factories, so
 * the equipment and skill-piece scenes share the rest of the flow. The two choice buttons set
 * _selectMode before they open the popup, and OnDecide reads it to tell a target from a material.
 * Init and Strong both reload through SetupItemList and ShowStones.
 */
#include "game/items/screens/SeqStrong.h"

#include "game/core/DialogManager.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/MasterData.h"
#include "game/data/SystemFactor.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/model/StrongSystem.h"
#include "game/items/screens/EnhancePopupUIBridge.h"
#include "game/items/screens/EnhanceUIBridge.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqStrongEquip, "SeqStrongEquip") {}
PLATFORM_REGISTER_COMPONENT(SeqStrongSkill, "SeqStrongSkill") {}

// The lambda turns the pointer to the concrete bridge into the base pointer that OnScreen takes;
// the other three factories do the same.
void SeqStrongEquip::InstantiateScreen(OnScreen onComplete) {
    EnhanceEquipUIBridge::Instantiate([onComplete](EnhanceEquipUIBridge* screen) { onComplete(screen); });
}
void SeqStrongEquip::InstantiatePopup(OnPopup onComplete) {
    EnhanceEquipPopupUIBridge::Instantiate([onComplete](EnhanceEquipPopupUIBridge* popup) { onComplete(popup); });
}
void SeqStrongSkill::InstantiateScreen(OnScreen onComplete) {
    EnhancePieceUIBridge::Instantiate([onComplete](EnhancePieceUIBridge* screen) { onComplete(screen); });
}
void SeqStrongSkill::InstantiatePopup(OnPopup onComplete) {
    EnhancePiecePopupUIBridge::Instantiate([onComplete](EnhancePiecePopupUIBridge* popup) { onComplete(popup); });
}

namespace {
// Takes the play method as a member pointer so that the null check stands in one place; without a
// sound manager the call is silent.
void Sound(void (SoundManager::*play)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*play)();
}
}  // namespace

// Like the other state-checked handlers, it ignores presses outside MainUpdate, so the scene
// cannot be left while an enhancement is running.
void SeqStrong::OnClose() {
    if (CurrentState() != State::MainUpdate) return;
    Sound(&SoundManager::PlayCancelSe);
    _stateMachine.Next(State::Close);
}

void SeqStrong::OnUpStrong() {
    if (CurrentState() != State::MainUpdate || !_itemSelectBridge) return;
    Sound(&SoundManager::PlayButtonSe);
    _selectMode = SelectMode::Strong;
    _itemSelectBridge->Setup(false);
    _itemSelectBridge->View(nullptr);
}

// Hands the current target to the popup's View, whereas choosing a target passes null because
// nothing restricts that choice yet.
void SeqStrong::OnUpMaterial() {
    if (CurrentState() != State::MainUpdate || !_itemSelectBridge) return;
    Sound(&SoundManager::PlayButtonSe);
    _selectMode = SelectMode::Material;
    _itemSelectBridge->Setup(true);
    _itemSelectBridge->View(_strongItemData);
}

// With no panel selected nothing happens, not even the sound. The mode left by the last opened
// choice decides where the panel goes.
void SeqStrong::OnDecide() {
    ItemPanel* selected = _itemSelectBridge ? _itemSelectBridge->GetSelectItem() : nullptr;
    if (selected == nullptr || !_itemStrongBridge) return;
    Sound(&SoundManager::PlayOkSe);
    if (_selectMode == SelectMode::Material) {
        _itemStrongBridge->SetMaterial(selected);
    } else {
        _strongItemData = selected->ItemData;
        _itemStrongBridge->SetStrong(selected);
        // The old material was chosen for the previous target, so a new target starts without one.
        _itemStrongBridge->ResetMaterial();
    }
}

void SeqStrong::OnCancel() { Sound(&SoundManager::PlayCancelSe); }

void SeqStrong::OnDecideStrong() {
    if (CurrentState() != State::MainUpdate) return;
    Sound(&SoundManager::PlayOkSe);
    _stateMachine.Next(State::Strong);
}

// Reads the player data already held by the network system, so it has to run after a fetch to show
// current numbers.
void SeqStrong::ShowStones() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr || !_itemStrongBridge) return;
    const ResponseGetPlayerData& player = network->PlayerData;
    _itemStrongBridge->SetHasStone(player.StoneR, player.StoneG, player.StoneB);
}

platform::Routine SeqStrong::Init() {
    platform::Ref<SeqStrong> self(this);
    // The three pieces are created one inside the other's callback: bar, then screen, then popup.
    // Each callback checks self first, because the scene object may be gone by the time it runs.
    // The popup comes last, so the wait below needs to watch only that one.
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self](HomeUIBridge* bar) {
        if (!self) return;
        self->_homeUI = bar;
        if (bar != nullptr) bar->SetMini();
        self->InstantiateScreen([self](EnhanceUIBridge* screen) {
            if (!self) return;
            self->_itemStrongBridge = screen;
            self->InstantiatePopup([self](EnhancePopupUIBridge* popup) {
                if (!self) return;
                self->_itemSelectBridge = popup;
                if (popup != nullptr) popup->SetShown(false);
            });
        });
    });
    while (!_itemSelectBridge) co_yield nullptr;
    if (_itemStrongBridge) {
        // Wraps a handler in a closure holding a Ref, so a button pressed after this scene object
        // is destroyed does nothing.
        auto on = [self](void (SeqStrong::*handler)()) {
            return [self, handler] {
                if (self) (self.get()->*handler)();
            };
        };
        _itemStrongBridge->Initialize(on(&SeqStrong::OnUpStrong), on(&SeqStrong::OnUpMaterial),
                                      on(&SeqStrong::OnDecideStrong));
        _itemSelectBridge->Initialize(on(&SeqStrong::OnDecide), on(&SeqStrong::OnCancel));
        if (_itemStrongBridge->CloseBtn) _itemStrongBridge->CloseBtn->onClick.AddListener(on(&SeqStrong::OnClose));
    }
    if (NetworkSystem* network = NetworkSystem::Instance()) co_yield network->GetPlayerDataWithErrorHandle();
    ShowStones();
    if (_homeUI) _homeUI->SetHomeLabel();
    // Icons are loaded before the rows are added, and the fade-in is granted last, so the scene
    // first appears with its list filled.
    if (ResourceSystem* resources = ResourceSystem::Get()) co_yield resources->LoadHasItemIcon();
    co_yield SetupItemList();
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

// Empties the popup and refills it from the server's list. The clearing comes first, so a failed
// request leaves an empty list rather than outdated rows.
platform::Routine SeqStrong::SetupItemList() {
    if (!_itemSelectBridge) co_return;
    _itemSelectBridge->ClearItem();
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    platform::Ref<EnhancePopupUIBridge> popup = _itemSelectBridge;
    auto onList = [popup, network](bool success, std::shared_ptr<ResponseItemData> reply) {
        if (!popup || !success || !reply) return;
        popup->MaxItemCount = network->MaxItem();
        // Counts every record, not just the rows shown: 30 records of which 12 pass IsStrong give
        // a count of 30 and at most 12 rows.
        popup->ActiveItemCount = static_cast<int>(reply->Items.size());
        for (const auto& record : reply->Items) {
            if (!record || !MasterData::IsStrong(record->ItemId)) continue;
            if (auto item = ItemUtil::ConvertItemData(*record); item && item->ItemData)
                popup->AddItem(item->Type, item->ItemData);
        }
    };
    co_yield network->GetItemList(onList);
}

// Never ends by itself; the button handlers move the machine on.
platform::Routine SeqStrong::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine SeqStrong::Close() {
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(SceneDef::Customize, true, SequenceManager::Priority::Normal);
    co_return;
}

// One enhancement from request to result dialog. Each way out goes back to MainUpdate, which makes
// the buttons work again.
platform::Routine SeqStrong::Strong() {
    NetworkSystem* network = NetworkSystem::Instance();
    std::shared_ptr<ItemData> target = _itemStrongBridge ? _itemStrongBridge->GetStrongItemData() : nullptr;
    std::shared_ptr<ItemData> material = _itemStrongBridge ? _itemStrongBridge->GetMaterialItemData() : nullptr;
    if (network == nullptr || !target || !material || !target->JsonData() || !material->JsonData()) {
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    const StrongSystem rules;
    // The old colour is kept before the request so that the dialog can set it against the reloaded
    // one.
    const ColorRGB before(static_cast<float>(target->ViewColor().GetR()), static_cast<float>(target->ViewColor().GetG()),
                          static_cast<float>(target->ViewColor().GetB()));
    const ColorRGB cost = rules.CalcCombineCost(target->Strong(), material->ViewColor());
    // The new colour on a copy: a refused step leaves the item as it was.
    ColorRGB after = target->ViewColor();
    rules.CombineItem(target->JsonData()->Id, target->Strong(), after, material->ViewColor());
    RequestStrongItem request;
    request.ItemId = target->JsonData()->Id;
    request.MultiId = target->MultiId();
    // The request names the level to reach, not the step: a target at level 3 sends 4.
    request.Strong = target->Strong() + 1;
    request.R = after.GetR();
    request.G = after.GetG();
    request.B = after.GetB();
    request.UseStoneR = cost.GetR();
    request.UseStoneG = cost.GetG();
    request.UseStoneB = cost.GetB();
    request.MaterialItemId = material->JsonData()->Id;
    request.MaterialMultiId = material->MultiId();
    // The flag is shared with the callback, so it stays valid for as long as either side holds it.
    auto success = std::make_shared<bool>(false);
    NetworkSystem::OnStrongItem onStrong = [success](bool done, int, int, int, int) { *success = done; };
    co_yield network->StrongItem(std::move(request), std::move(onStrong));
    if (!*success) {
        // The network system has shown its one error dialog already.
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    // The reload builds new item objects, so the target is found again by this pair of ids rather
    // than by its pointer.
    const int id = target->JsonData()->Id;
    const int multiId = target->MultiId();
    co_yield SetupItemList();
    std::shared_ptr<ItemData> refreshed;
    if (_itemStrongBridge && _itemSelectBridge) {
        _itemStrongBridge->ResetMaterial();
        refreshed = _itemSelectBridge->FindItemData(id, multiId);
        _strongItemData = refreshed;
        // Gone from the reloaded list: the player picks a new target.
        if (!refreshed || refreshed->Strong() >= SystemFactor::StrongMax) {
            _itemStrongBridge->ResetStrong();
            if (!refreshed) _strongItemData.reset();
        }
        // A target that has just reached StrongMax is cleared from the screen above, yet refreshed
        // still holds it for the result dialog below.
        if (refreshed && refreshed->Strong() < SystemFactor::StrongMax) _itemStrongBridge->SetStrongUpdate(refreshed);
    }
    co_yield network->GetPlayerDataWithErrorHandle();
    ShowStones();
    if (_homeUI) _homeUI->SetHomeLabel();
    if (refreshed) co_yield DialogManager::ItemEnhanceDialog(refreshed, before, refreshed->ViewColor());
    _stateMachine.Next(State::MainUpdate);
}
