/*
 * Builds the stone shop screen and its list of packs. Instantiate creates the screen and then
 * loads the row template, and the caller gets the screen after both steps. Awake binds the title,
 * comment and scroll view and records the initial content height. SetEvents makes the rows from
 * the template, so it belongs after Instantiate has reported back, and it can be called again to
 * rebuild the list.
 */
#include "game/online/shop/ShopUIBridge.h"

#include <array>
#include <string>

#include "game/core/MultiText.h"
#include "game/core/RowStack.h"
#include "game/core/SafeArea.h"
#include "game/data/ItemJsonData.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/online/shop/Purchaser.h"
#include "game/online/shop/ShopPUIBridge.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ShopUIBridge, "ShopUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
// Prefix for the layout paths in Awake; the trailing slash lets a name be appended directly, so
// "BG" becomes "SafeArea/ShopUI/BG".
constexpr const char* kRoot = "SafeArea/ShopUI/";

// Asked anew by each SetEvents call, so a purchaser that finishes initializing later shows its
// prices after the next call, not on rows already built.
bool StoreAvailable() {
    NetworkSystem* network = NetworkSystem::Instance();
    Purchaser* purchaser = network != nullptr ? network->Purchaser() : nullptr;
    return purchaser != nullptr && purchaser->IsInitialized();
}
}  // namespace

ShopUIBridge::~ShopUIBridge() = default;

void ShopUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<ShopUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<ShopUIBridge>(PrefabPath, [onComplete](ShopUIBridge* screen) {
        if (screen == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        // The template arrives through a callback, by which time the screen may have been
        // destroyed. The Ref is tested before the template is stored, and onComplete runs either
        // way.
        platform::Ref<ShopUIBridge> ref(screen);
        ShopPUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            if (ref) ref->_prefabPUI = std::move(row);
            if (onComplete) onComplete(ref.get());
        });
    });
}

void ShopUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string root = kRoot;
    if (auto* back = UILayout::FindObject(ui, root + "BG")) back->AddComponent<FullScreenToleSize>();
    if (auto* title = UILayout::Find<platform::Text>(ui, root + "TitleText")) {
        MultiText::Add(title, true);
        title->SetText(MessageTextSystem::UI_Shop_Stone());
    }
    Comment = UILayout::Find<platform::Text>(ui, root + "Comment/Text");
    if (Comment) {
        MultiText::Add(Comment.get(), false);
        Comment->SetText(MessageTextSystem::UI_Shop_Stone_Text());
    }
    ScrollView = ScrollViewComponent::FromScrollSet(ui, root);
    // Kept because SetEvents later sets a new content height, while each rebuild hands this
    // original one to RowStack::Stack.
    if (ScrollView->Content) _scrollSizeY = ScrollView->Content->SizeDelta().y;
}

void ShopUIBridge::SetEvents(Action buySmallStone, Action buyMiddleStone, Action buyBigStone) {
    // The panel holds raw pointers, so it is emptied along with destroying the rows; otherwise
    // SetInteractable would reach rows that are gone.
    for (ShopPUIBridge* row : _puiPanel) row->Destroy();
    _puiPanel.clear();
    ScrollView->ClearContent();
    if (!ScrollView->Content) return;
    const bool store = StoreAvailable();
    if (!store && Comment) Comment->SetText(MessageTextSystem::UI_Shop_StoreUnavailable());

    // The three arrays run in parallel: index 1 joins kProductIDStone50, the count 50 and
    // buyMiddleStone. A change of order has to be made in all of them.
    const std::array<const char*, 3> products{Purchaser::kProductIDStone10, Purchaser::kProductIDStone50,
                                              Purchaser::kProductIDStone100};
    // The two bytes are the UTF-8 multiplication sign. The literals are split because a hex escape
    // takes in every hex digit after it, so the digits of the count would become part of the
    // escape.
    const std::array<const char*, 3> counts{"\xC3\x97" "10", "\xC3\x97" "50", "\xC3\x97" "100"};
    const std::array<Action, 3> actions{std::move(buySmallStone), std::move(buyMiddleStone), std::move(buyBigStone)};
    const std::shared_ptr<ItemJsonData> pack = MasterData::ConvertItemId(PackItemId);
    const auto language = MessageTextSystem::Language();
    for (size_t i = 0; i < products.size(); ++i) {
        ShopPUIBridge* row = ShopPUIBridge::Instantiate(ScrollView->Content->gameObject(), _prefabPUI,
                                                        ScrollView->Viewport.get());
        if (row == nullptr) return;
        // By product id: the store lists its products in its own order.
        row->SetPrice(store ? Purchaser::PriceOf(products[i]) : std::nullopt);
        if (pack && row->CommentText) row->CommentText->SetText(pack->DetailClass.GetText(language));
        // Without the master item the name is just the count, such as "×10".
        if (row->NameText) row->NameText->SetText((pack ? pack->ViewNameClass.GetText(language) : "") + counts[i]);
        row->SetEvents(actions[i]);
        _puiPanel.push_back(row);
    }
    ScrollView->SetContentHeight(RowStack::Stack(_puiPanel, _scrollSizeY, 0));
}

// Reaches the rows that exist now; rows built by a later SetEvents don't take over this state.
void ShopUIBridge::SetInteractable(bool interactable) {
    for (ShopPUIBridge* row : _puiPanel) row->SetInteractable(interactable);
}
