/*
 * Builds the item list scene in one pass: bar and screen first, then the icons, the owned items
 * from the server, the pictures and the fade-in. Sound effects are locked during the set-up, and
 * _holdsSe tells OnDestroy whether that lock is still open.
 */
#include "game/items/screens/SeqItemList.h"

#include <string>

#include "game/core/ResourceSystem.h"
#include "game/core/SequenceManager.h"
#include "game/core/SoundManager.h"
#include "game/items/model/ItemUtil.h"
#include "game/items/screens/ItemListUIBridge.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/HomeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(SeqItemList, "SeqItemList") {}

void SeqItemList::OnDestroy() {
    if (_holdsSe)
        if (SoundManager* sound = SoundManager::Instance()) sound->UnlockSe();
    SeqBasic::OnDestroy();
}

platform::Routine SeqItemList::Init() {
    platform::Ref<SeqItemList> self(this);
    bool barReady = false, screenReady = false;
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [self, &barReady](HomeUIBridge* bar) {
        if (!self) return;
        if (bar != nullptr) bar->SetMini();
        self->_homeUI = bar;
        barReady = true;
    });
    SoundManager* sound = SoundManager::Instance();
    if (sound != nullptr) sound->LockSe();
    // True only if a lock was really taken, so OnDestroy never releases one that this scene does
    // not hold.
    _holdsSe = sound != nullptr;
    ItemListUIBridge::Instantiate([self, &screenReady](ItemListUIBridge* screen) {
        if (!self) return;
        self->_itemListUI = screen;
        screenReady = true;
    });
    while (!barReady || !screenReady) co_yield nullptr;
    if (ResourceSystem* resources = ResourceSystem::Get()) co_yield resources->LoadHasItemIcon();
    if (_itemListUI) {
        _itemListUI->ClearItem();
        if (NetworkSystem* network = NetworkSystem::Instance()) {
            platform::Ref<ItemListUIBridge> screen = _itemListUI;
            auto onList = [screen, network](bool success, std::shared_ptr<ResponseItemData> reply) {
                if (!screen || !success || !reply) return;
                // The count comes from the reply, not from the pictures: with 37 records of which
                // one cannot be converted, the label starts with 37 while 36 items are added.
                if (screen->ItemCount)
                    screen->ItemCount->SetText(std::to_string(reply->Items.size()) + "/" +
                                               std::to_string(network->MaxItem()));
                for (const auto& record : reply->Items)
                    if (record)
                        if (auto item = ItemUtil::ConvertItemData(*record); item && item->ItemData)
                            screen->AddItem(item->Type, item->ItemData);
            };
            co_yield network->GetItemList(onList);
        }
        // Tested again after each wait, since the screen may have been destroyed in the meantime.
        // The pictures can only be made now that the list is filled.
        if (_itemListUI) co_yield _itemListUI->SetupPUI();
        if (_itemListUI) _itemListUI->Initialize();
    }
    if (sound != nullptr) sound->UnlockSe();
    _holdsSe = false;
    if (SequenceManager* sequencer = SequenceManager::Instance()) co_yield sequencer->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

// Ends at once, as the scene has no work of its own per frame after the set-up.
platform::Routine SeqItemList::MainUpdate() { co_return; }
