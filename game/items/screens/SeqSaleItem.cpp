/*
 * Runs the sale scene and the sale itself. Init builds the bar and the screen, fills the list and
 * opens MainUpdate, the one state in which OnDecide and OnClose are accepted. A decision moves to
 * Sale, which sends the selection to the server, fetches the owned items again, clears photos that
 * are no longer needed and returns to MainUpdate. Two flags, _holdsSe and _holdsDetail, record
 * which global settings the scene has changed, so OnDestroy can restore them if a routine is cut
 * short.
 */
#include "game/items/screens/SeqSaleItem.h"

#include <algorithm>
#include <string>

#include "game/core/DialogManager.h"
#include "game/core/ResourceSystem.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/data/FileUtil.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/screens/ItemSaleUIBridge.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/device/FileSystem.h"

PLATFORM_REGISTER_COMPONENT(SeqSaleItem, "SeqSaleItem") {}

void SeqSaleItem::OnDestroy() {
    if (_holdsSe)
        if (SoundManager* sound = SoundManager::Instance()) sound->UnlockSe();
    // ViewDetail is static and outlives the scene; left false, it would stay off for the panels of
    // later scenes too.
    if (_holdsDetail) CustomItemPanel::ViewDetail = true;
    SeqBasic::OnDestroy();
}

void SeqSaleItem::OnClose() {
    if (CurrentState() != State::MainUpdate) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
    _stateMachine.Next(State::Close);
}

void SeqSaleItem::OnDecide() {
    // A second decision while a sale is running finds the state at Sale and is dropped, so the
    // same selection is not sent twice.
    if (CurrentState() == State::MainUpdate) _stateMachine.Next(State::Sale);
}

platform::Routine SeqSaleItem::Init() {
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr) sound->LockSe();
    _holdsSe = sound != nullptr;
    platform::Ref<SeqSaleItem> self(this);
    bool barReady = false;
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        if (!self) return;
        if (bar != nullptr) bar->SetMini();
        self->_homeUI = bar;
        barReady = true;
    });
    ItemSaleUIBridge::Instantiate([self](ItemSaleUIBridge* screen) {
        if (self) self->_itemSaleUI = screen;
    });
    while (!barReady || !_itemSaleUI) co_yield nullptr;
    if (_itemSaleUI->CloseBtn) _itemSaleUI->CloseBtn->onClick.AddListener([self] {
        if (self) self->OnClose();
    });
    if (ResourceSystem* resources = ResourceSystem::Get()) co_yield resources->LoadHasItemIcon();
    // Comes after the icons, which the pictures need, and before Initialize, which expects the
    // finished list.
    co_yield SetupItemList();
    if (_itemSaleUI) _itemSaleUI->Initialize([self] {
        if (self) self->OnDecide();
    });
    if (sound != nullptr) sound->UnlockSe();
    _holdsSe = false;
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

// Shared by the first listing and the refresh after a sale. The number counts all records of the
// reply, including those that cannot be shown.
void SeqSaleItem::WriteCount(const ResponseItemData& reply) {
    NetworkSystem* network = NetworkSystem::Instance();
    if (_itemSaleUI && _itemSaleUI->ItemCount && network != nullptr)
        _itemSaleUI->ItemCount->SetText(std::to_string(reply.Items.size()) + "/" + std::to_string(network->MaxItem()));
}

platform::Routine SeqSaleItem::SetupItemList() {
    if (!_itemSaleUI) co_return;
    // Empties the list first, so a repeated call does not show the items twice.
    _itemSaleUI->ClearItem();
    if (NetworkSystem* network = NetworkSystem::Instance()) {
        platform::Ref<SeqSaleItem> self(this);
        auto onList = [self](bool success, std::shared_ptr<ResponseItemData> reply) {
            if (!self || !self->_itemSaleUI || !success || !reply) return;
            self->WriteCount(*reply);
            for (const auto& record : reply->Items)
                if (record)
                    if (auto item = ItemUtil::ConvertItemData(*record); item && item->ItemData)
                        self->_itemSaleUI->AddItem(item->Type, item->ItemData);
        };
        co_yield network->GetItemList(onList);
    }
    if (_itemSaleUI) co_yield _itemSaleUI->SetupPUI();
}

platform::Routine SeqSaleItem::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine SeqSaleItem::Close() {
    if (SequenceManager* sequencer = SequenceManager::Instance())
        sequencer->NextScene(SceneDef::Customize, true, SequenceManager::Priority::Normal);
    co_return;
}

// Expects the list fetched after the sale; with an older one the sold copies would still count as
// owned and their photos would stay. Suppose two copies of id 12 are sold: if a third is still
// owned, nothing is touched, and if not, the first copy clears the photo and the second finds none
// left.
void SeqSaleItem::RemoveSoldPhotos(const std::vector<std::shared_ptr<ItemData>>& sold, const ResponseItemData& owned) {
    LocalSaveSystem* save = LocalSaveSystem::Instance();
    if (save == nullptr) return;
    auto& photos = save->Data().ItemPhotoSettingDatabase;
    for (const auto& item : sold) {
        if (!item || !item->JsonData()) continue;
        const int id = item->JsonData()->Id;
        // A photo belongs to the kind: it stays while any copy is owned.
        if (std::any_of(owned.Items.begin(), owned.Items.end(),
                        [id](const auto& record) { return record && record->ItemId == id; }))
            continue;
        if (std::optional<std::string> name = photos.FindItemPhotoName(id, item->SystemName())) {
            const std::string file = Norvik::FileUtil::GetDocumentsPath() + "/" + *name;
            // The stored name becomes part of a path to delete, so it has to pass as a plain file
            // name before the disk is touched. The setting below is removed even when the file is
            // rejected or already gone.
            if (Norvik::FileUtil::IsPlainFileName(*name) && platform::FileSystem::Exists(file))
                platform::FileSystem::Remove(file);
        }
        photos.RemoveItemPhotoSetting(id, item->SystemName());
        save->Save();
    }
}

// Every path out of this routine has to choose MainUpdate again, or the scene would accept no
// further press.
platform::Routine SeqSaleItem::Sale() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (!_itemSaleUI || network == nullptr) {
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    // The screen is held and the routine works on its own copy of the selection.
    _itemSaleUI->SetBusy(true);
    // Holding the items by shared_ptr keeps them valid for the photo clean-up, whatever happens to
    // the screen's selection during the waits.
    std::vector<std::shared_ptr<ItemData>> sold;
    for (const auto& entry : _itemSaleUI->SelectItems()) sold.push_back(entry.ItemData);
    RequestSaleItem request;
    for (const auto& item : sold)
        if (item && item->JsonData()) request.Items.push_back({item->JsonData()->Id, item->MultiId()});
    // Starts false, so a request that ends without calling back is treated as a failed sale. The
    // callback shares the flag because it may run after this routine has gone.
    auto success = std::make_shared<bool>(false);
    NetworkSystem::OnSaleItem onSold = [success](bool done) { *success = done; };
    co_yield network->SaleItem(std::move(request), std::move(onSold));
    if (!*success) {
        // Nothing was sold: no sound and no completion; the selection stays for another try.
        if (_itemSaleUI) {
            _itemSaleUI->SetBusy(false);
            _itemSaleUI->CloseSalePopup();
        }
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    // Shared with the reply, which may outlive this routine.
    auto owned = std::make_shared<std::shared_ptr<ResponseItemData>>();
    NetworkSystem::OnGetItemList onList = [owned](bool listed, std::shared_ptr<ResponseItemData> reply) {
        if (listed && reply) *owned = std::move(reply);
    };
    co_yield network->GetItemList(onList);
    // Stays null when the listing failed. The clean-up is then skipped, because without a list
    // every sold kind would look as if no copy were left and its photo would be deleted.
    if (*owned) {
        RemoveSoldPhotos(sold, **owned);
        WriteCount(**owned);
    }
    co_yield network->GetPlayerDataWithErrorHandle();
    if (_itemSaleUI) _itemSaleUI->DestroySalePopup();
    CustomItemPanel::ViewDetail = false;
    // The wait for the dialog may never resume if the scene is destroyed, and this flag lets
    // OnDestroy switch the details back on.
    _holdsDetail = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().SaleSe);
    DialogManager::DialogOk setting;
    setting.Title = MessageTextSystem::UI_Confirm();
    setting.Message = MessageTextSystem::UI_SaleComplete();
    setting.OnClick = [] {};
    co_yield DialogManager::OpenOk(std::move(setting));
    // Keeps the details off for one more frame after the dialog has closed.
    co_yield nullptr;
    CustomItemPanel::ViewDetail = true;
    _holdsDetail = false;
    // Follows the player data fetched above, so the bar is refreshed after the new values have
    // been requested.
    if (_homeUI) _homeUI->SetHomeLabel();
    // Released last, so the screen stays held through the refresh and the dialog.
    if (_itemSaleUI) _itemSaleUI->SetBusy(false);
    _stateMachine.Next(State::MainUpdate);
}
