/*
 * Opens the detail window and connects its template to ItemDetailWindow, which holds the items and
 * the open state. Instantiate turns the long-press switch off and starts the load; Awake looks up
 * the two detail blocks, the close button and the shade; the load callback then initializes the
 * window, which fills those blocks, and finally connects the clicks. The close button and the
 * shade both end in ItemDetailWindow::OnClickOk. The getters read through to the window and fall
 * back to defaults when there is none.
 */
#include "game/items/screens/ItemDetailUIBridge.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/items/model/CustomItemPanel.h"
#include "game/items/screens/ItemDetailWindow.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemDetailUIBridge, "ItemDetailUIBridge") { type.Base<CustomUIBridge>(); }

void ItemDetailUIBridge::Instantiate(std::shared_ptr<::ItemData> itemData, std::shared_ptr<::ItemData> equipData,
                                     bool viewCost, OnLockUnLock onLock, OnLockUnLock onUnLock,
                                     OnComplete onComplete) {
    auto nothing = [] {};
    // Empty callbacks become no-ops, so they can be passed on and called without a check.
    if (!onLock) onLock = nothing;
    if (!onUnLock) onUnLock = nothing;
    // This exit comes before the long-press switch is touched, so there is nothing to turn back
    // on.
    if (!itemData || CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    CustomItemPanel::ViewDetail = false;
    CustomResourceSystem::Instantiate<ItemDetailUIBridge>(PrefabPath, [=](ItemDetailUIBridge* bridge) {
        ItemDetailWindow* window = bridge != nullptr ? bridge->gameObject()->GetComponent<ItemDetailWindow>() : nullptr;
        if (window == nullptr) {
            // No window was initialized, so its Restore cannot turn the switch back on; it has to
            // happen here.
            CustomItemPanel::ViewDetail = true;
            if (bridge != nullptr) platform::Object::Destroy(bridge->gameObject());
            if (onComplete) onComplete(nullptr);
            return;
        }
        window->Initialize(itemData, equipData, viewCost, onLock, onUnLock);
        // Must be set before bridge->Initialize(), which copies it into the shade's click handler.
        bridge->_window = window;
        platform::Ref<ItemDetailWindow> ref(window);
        if (bridge->Close) bridge->Close->onClick.AddListener([ref] {
            if (ref) ref->OnClickOk();
        });
        bridge->Initialize();
        if (onComplete) onComplete(bridge);
    });
}

void ItemDetailUIBridge::Initialize() {
    if (!Background) return;
    platform::GameObject* o = Background->gameObject();
    auto* trigger = o->GetComponent<platform::EventTrigger>();
    if (trigger == nullptr) trigger = o->AddComponent<platform::EventTrigger>();
    platform::Ref<ItemDetailWindow> ref(_window);
    trigger->AddEntry(platform::PointerEventType::PointerClick, [ref](const platform::PointerEventData&) {
        if (ref) ref->OnClickOk();
    });
}

void ItemDetailUIBridge::Awake() {
    Setup();
    platform::GameObject* ui = UI();
    ItemDetail = std::make_unique<ItemDetailComponent>("SafeArea/ItemDetail/ItemDetail/", ui);
    EquipDetail = std::make_unique<ItemDetailComponent>("SafeArea/ItemDetail/EquipDetail/", ui);
    Close = platform::UILayout::Find<platform::Button>(ui, "SafeArea/ItemDetail/ItemDetail/CloseButton");
    Background = platform::UILayout::Find<platform::Image>(ui, "SafeArea/ItemDetail/20Shadow");
    if (Background) Background->gameObject()->AddComponent<FullScreenScale>();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().DialogSe);
}

namespace {
// The getters return references, so the "no window" answer needs an object that outlives the call.
const std::shared_ptr<ItemData> kNone;
}

const std::shared_ptr<::ItemData>& ItemDetailUIBridge::ItemData() const {
    return _window ? _window->Item() : kNone;
}
const std::shared_ptr<::ItemData>& ItemDetailUIBridge::EquipData() const {
    return _window ? _window->Equip() : kNone;
}
bool ItemDetailUIBridge::ViewCost() const { return _window ? _window->ViewCost() : true; }
