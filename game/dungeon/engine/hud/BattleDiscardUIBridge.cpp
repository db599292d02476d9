/*
 * Loads the item-overflow window from its prefab and wires its two ways out, a decision or a
 * cancel. Instantiate starts the load, Awake has the components find their widgets by path and
 * fill in the texts, and the load callback then attaches the caller's handlers. That callback
 * reads the close button and the backdrop trigger, so Build must have run before it. The decision
 * and lock handlers go to the ItemOverflowWindow, while cancelling is handled here.
 */
#include "game/dungeon/engine/hud/BattleDiscardUIBridge.h"

#include <memory>
#include <string>

#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "game/dungeon/engine/hud/ItemFrameComponent.h"
#include "game/items/model/ItemData.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayout.h"

// The code below only reads _window and tests it for null first, so the name given here must stay
// in step with the field.
PLATFORM_REGISTER_COMPONENT(BattleDiscardUIBridge, "BattleDiscardUIBridge") {
    type.Base<CustomUIBridge>().Field("_window", &BattleDiscardUIBridge::_window);
}

namespace {

using platform::UILayout;
constexpr const char* kWindow = "SafeArea/DiscardItem/DiscardItem/";

// Returns null when the path finds no text, so a missing label is skipped and the rest of the
// window still builds.
platform::Text* LabelText(platform::GameObject* ui, const std::string& path, const std::string& text) {
    auto* t = UILayout::Find<platform::Text>(ui, path);
    if (t == nullptr) return nullptr;
    MultiText::Add(t, true);
    t->SetText(text);
    return t;
}

}  // namespace

// A null item blanks both texts, so details of the item shown before don't linger.
void ItemQuickDetail::SetItemData(const ItemData* item) {
    if (Name) Name->SetText(item != nullptr ? item->ViewName() : std::string());
    if (Detail) Detail->SetText(item != nullptr ? item->Detail() : std::string());
}

void ItemQuickDetail::SetActive(bool flg) {
    if (Name) Name->gameObject()->SetActive(flg);
    if (Detail) Detail->gameObject()->SetActive(flg);
}

void BattleDiscardUIComponents::Build(platform::GameObject* ui) {
    const std::string window = kWindow;
    QuickDetail.Name = UILayout::Find<platform::Text>(ui, "SafeArea/DiscardItem/EquipDetail/NameText");
    QuickDetail.Detail = UILayout::Find<platform::Text>(ui, "SafeArea/DiscardItem/EquipDetail/DetailText");
    MultiText::Add(QuickDetail.Name.get(), true);
    MultiText::Add(QuickDetail.Detail.get(), false);
    Background = UILayout::FindObject(ui, "SafeArea/DiscardItem/20Shadow");
    // Without a backdrop _backTrigger stays unset, and SetupBackClickCancel then does nothing.
    if (Background) {
        Background->AddComponent<FullScreenScale>();
        _backTrigger = Background->AddComponent<platform::EventTrigger>();
    }
    ItemLimitTitle = LabelText(ui, window + "1Text", MessageTextSystem::UI_ItemLimit());
    ItemLimitMessage = LabelText(ui, window + "2Text", MessageTextSystem::UI_ItemOverflow());
    // Names count from 1 but the list from 0, so ItemFrame1 lands at index 0. A frame that isn't
    // found is left out and later ones move down: without ItemFrame2, ItemFrame3 takes index 1.
    for (int i = 1; i <= BattleDiscardUIBridge::FrameCount; ++i)
        if (auto* frame = ItemFrameComponent::Create(ui, window + "ItemFrame" + std::to_string(i) + "/"))
            ItemFrames.push_back(frame);
    DropFrame = ItemFrameComponent::Create(ui, window + "DropItemFrame/");
    // The frame image stops taking pointer hits, so it can't block what lies beneath it.
    if (auto* frame = UILayout::Find<platform::Image>(ui, window + "DropItemFrame/Frame")) frame->raycastTarget = false;
    LabelText(ui, window + "DropItemFrame/Text", MessageTextSystem::UI_GetItem());
    DecideButton = UILayout::Find<platform::Button>(ui, window + "TrueButton");
    LabelText(ui, window + "TrueButton/Text", MessageTextSystem::UI_Decide());
    CloseButton = UILayout::Find<platform::Button>(ui, window + "CloseButton");
}

void BattleDiscardUIComponents::SetupBackClickCancel(std::function<void()> onClick) {
    platform::EventTrigger* trigger = _backTrigger.get();
    if (trigger == nullptr) return;
    // Clearing first makes a repeated call replace the click handler instead of stacking a second
    // one.
    trigger->ClearEntries();
    trigger->AddEntry(platform::PointerEventType::PointerClick,
                      [onClick = std::move(onClick)](const platform::PointerEventData&) {
                          if (onClick) onClick();
                      });
}

void BattleDiscardUIBridge::Awake() {
    Setup();
    _components.Build(UI());
    if (_window) _window->_ui = this;
}

void BattleDiscardUIBridge::Close() { platform::Object::Destroy(gameObject()); }

void BattleDiscardUIBridge::Instantiate(ItemOverflowWindow::OnDecideClick onDecide, std::function<void()> onCancel,
                                        ItemBagControl::OnLockUnLock onLock, ItemBagControl::OnLockUnLock onUnLock,
                                        std::function<void(BattleDiscardUIBridge*)> onComplete) {
    // Failure is reported as a null window, here and when the load yields nothing, so onComplete
    // must accept null.
    if (CustomResourceSystem::Instance() == nullptr) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    // The lambda is mutable because it moves the handlers out when it runs, so it serves a single
    // load.
    CustomResourceSystem::Instantiate<BattleDiscardUIBridge>(
        PrefabPath, [onDecide = std::move(onDecide), onCancel = std::move(onCancel), onLock = std::move(onLock),
                     onUnLock = std::move(onUnLock), onComplete = std::move(onComplete)](BattleDiscardUIBridge* ui) mutable {
            if (ui == nullptr) {
                if (onComplete) onComplete(nullptr);
                return;
            }
            if (ItemOverflowWindow* window = ui->Window()) window->Initialize(std::move(onDecide), std::move(onLock), std::move(onUnLock));
            platform::Ref<BattleDiscardUIBridge> self(ui);
            // The cancel lambda is copied into both the close button and the backdrop, so the flag
            // is shared: after a click on one, a click on the other returns early. A plain bool
            // would give each copy its own.
            auto closed = std::make_shared<bool>(false);
            const auto cancel = [self, onCancel, closed] {
                // One ending per window: a decision or the first cancel.
                ItemOverflowWindow* window = self ? self->Window() : nullptr;
                if (!self || *closed || (window != nullptr && window->IsDead())) return;
                *closed = true;
                // The flag is already set and the window closed when onCancel runs, so a cancel
                // triggered from inside it has no effect.
                self->Close();
                if (onCancel) onCancel();
            };
            if (ui->Components().CloseButton) ui->Components().CloseButton->onClick.AddListener(cancel);
            ui->Components().SetupBackClickCancel(cancel);
            // Comes last, so the caller receives a window whose handlers are already attached.
            if (onComplete) onComplete(ui);
        });
}
