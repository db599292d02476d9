/*
 * Runs the exchange screen as a state machine, from building the rows to paying for a choice.
 * Instantiate gathers the screen, the row template and the popup; Initialize then has to run as a
 * routine to build the rows and enter MainUpdate, the one state in which a tap is accepted.
 * OnClick copies the tapped record into _buySelect, locks the rows and moves to Buy. Buy works out
 * what is held, waits for the popup through Exchange, sends the request and, after a cancel or a
 * completed exchange, unlocks the rows and returns to MainUpdate.
 */
#include "game/online/shop/ItemExchangeUIBridge.h"

#include <algorithm>

#include "game/core/DialogManager.h"
#include "game/core/MultiText.h"
#include "game/core/RowStack.h"
#include "game/core/SafeArea.h"
#include "game/core/SoundManager.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/data/SystemFactor.h"
#include "game/online/NetworkSystem.h"
#include "game/online/shop/ExchangeRequest.h"
#include "game/online/shop/ItemExchangePUIBridge.h"
#include "game/online/shop/ItemExchangePopupUIBridge.h"
#include "game/screens/HomeUIBridge.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemExchangeUIBridge, "ItemExchangeUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
constexpr const char* kRoot = "SafeArea/ItemExUI/";
constexpr const char* kTimes = "\xC3\x97";
}  // namespace

ItemExchangeUIBridge::~ItemExchangeUIBridge() = default;

std::vector<ExchangeItemDataResponse> ItemExchangeUIBridge::ColorStoneRows() {
    // Each record holds the item id, the pieces per exchange and the price, so two exchanges of
    // red stones ask for 2 * RedStoneRate pieces and cost 2.
    return {{ExchangeRequest::RedStoneId, SystemFactor::RedStoneRate, 1},
            {ExchangeRequest::GreenStoneId, SystemFactor::GreenStoneRate, 1},
            {ExchangeRequest::BlueStoneId, SystemFactor::BlueStoneRate, 1}};
}

void ItemExchangeUIBridge::Instantiate(CustomResourceSystem::OnInstantiateComplete<ItemExchangeUIBridge> onComplete) {
    CustomResourceSystem::Instantiate<ItemExchangeUIBridge>(PrefabPath, [onComplete](ItemExchangeUIBridge* screen) {
        if (screen == nullptr) {
            if (onComplete) onComplete(nullptr);
            return;
        }
        // The two loads below finish later, and the screen may be destroyed meanwhile. The Ref
        // then tests false, nothing is stored, and the caller receives null.
        platform::Ref<ItemExchangeUIBridge> ref(screen);
        ItemExchangePUIBridge::Load([ref, onComplete](std::shared_ptr<platform::Template> row) {
            if (ref) ref->_prefabPUI = std::move(row);
            ItemExchangePopupUIBridge::Instantiate([ref, onComplete](ItemExchangePopupUIBridge* popup) {
                if (ref) ref->_itemExchangePopupUI = popup;
                if (onComplete) onComplete(ref.get());
            });
        });
    });
}

void ItemExchangeUIBridge::Awake() {
    using platform::UILayout;
    _stateMachine.RegisterCoroutineThis(*this);
    Setup();
    platform::GameObject* ui = UI();
    const std::string root = kRoot;
    if (auto* title = UILayout::Find<platform::Text>(ui, root + "TitleText")) {
        MultiText::Add(title, true);
        title->SetText(MessageTextSystem::UI_Exchange());
    }
    if (auto* back = UILayout::FindObject(ui, root + "BG")) back->AddComponent<FullScreenToleSize>();
    if (auto* comment = UILayout::Find<platform::Text>(ui, root + "Comment/Text")) {
        MultiText::Add(comment, false);
        comment->SetText(MessageTextSystem::UI_Exchange_Text());
    }
    ScrollView = ScrollViewComponent::FromScrollSet(ui, root);
    // Read before Initialize sets the content height, so stacking starts from the prefab's own
    // value each time the list is built.
    if (ScrollView->Content) _scrollSizeY = ScrollView->Content->SizeDelta().y;
}

// May be run again for a new list: the old rows are destroyed first. A null list still gives the
// three coloured-stone rows.
platform::Routine ItemExchangeUIBridge::Initialize(std::shared_ptr<ResponseGetExchangeItemList> exchangeItemList,
                                                   HomeUIBridge* homeUI) {
    _homeUI = homeUI;
    for (ItemExchangePUIBridge* row : _puiPanel) row->Destroy();
    // Cleared together with the rows, since LockRows follows these raw pointers without a test.
    _puiPanel.clear();
    ScrollView->ClearContent();
    if (!ScrollView->Content) co_return;
    std::vector<ExchangeItemDataResponse> items = ColorStoneRows();
    if (exchangeItemList)
        for (const ExchangeItemDataResponse& item : exchangeItemList->Items)
            // An item the master data does not know cannot be named, shown or asked for.
            if (ExchangeRequest::IsColorStone(item.ItemId) || MasterData::ConvertItemId(item.ItemId))
                items.push_back(item);
    platform::Ref<ItemExchangeUIBridge> self(this);
    for (const ExchangeItemDataResponse& item : items) {
        ItemExchangePUIBridge* row = ItemExchangePUIBridge::Instantiate(ScrollView->Content->gameObject(), _prefabPUI,
                                                                        ScrollView->Viewport.get());
        // Ends without setting the content height or asking for MainUpdate.
        if (row == nullptr) co_return;
        row->Initialize([self](const ExchangeItemDataResponse& picked) {
            if (self) self->OnClick(picked);
        }, item);
        _puiPanel.push_back(row);
    }
    ScrollView->SetContentHeight(RowStack::Stack(_puiPanel, _scrollSizeY, 0));
    _stateMachine.Next(State::MainUpdate);
}

void ItemExchangeUIBridge::OnClick(const ExchangeItemDataResponse& itemData) {
    // Drops a tap while the list is still being built or another purchase is running, so
    // _buySelect cannot change under Buy.
    if (_stateMachine.Current() != State::MainUpdate) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOkSe();
    LockRows(true);
    _buySelect = itemData;
    _stateMachine.Next(State::Buy);
}

void ItemExchangeUIBridge::LockRows(bool flg) {
    for (ItemExchangePUIBridge* row : _puiPanel) row->SetLock(flg);
}

// The starting state: it only waits, until Initialize moves on to MainUpdate.
platform::Routine ItemExchangeUIBridge::Idle() {
    for (;;) co_yield nullptr;
}

// Does no work of its own; being in this state is what lets OnClick accept a tap, and OnClick is
// what leaves it.
platform::Routine ItemExchangeUIBridge::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine ItemExchangeUIBridge::Buy() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    // Copies of the record and the player data keep the price, the balance shown and the free
    // stones sent in the request consistent across the waits below.
    const ExchangeItemDataResponse item = _buySelect;
    const ResponseGetPlayerData player = network->PlayerData;
    // Free and other rainbow stones are spent from one total: 3 free and 5 others let the popup
    // accept a cost of up to 8.
    const int stones = player.StoneVezudovFree + player.StoneVezudov;

    std::string name;
    int held = 0;
    if (ExchangeRequest::IsColorStone(item.ItemId)) {
        name = ExchangeRequest::ColorStoneName(item.ItemId);
        // Coloured stones are counted from the player data at hand; other items need a request to
        // the service.
        held = ExchangeRequest::HeldStones(item.ItemId, player);
    } else {
        if (const auto record = MasterData::ConvertItemId(item.ItemId))
            name = record->ViewNameClass.GetText(MessageTextSystem::Language());
        co_yield network->GetItemList([&held, id = item.ItemId](bool success, std::shared_ptr<ResponseItemData> reply) {
            // A failed request leaves held at 0 and the popup still opens, because the count is
            // only shown and does not limit the exchange.
            if (!success || !reply) return;
            // Counts matching entries, not an amount inside them: three entries with this id are
            // shown as 3. Writing to held by reference works because this routine's frame stays
            // alive while it waits.
            held = static_cast<int>(std::count_if(reply->Items.begin(), reply->Items.end(),
                                                  [id](const auto& owned) { return owned && owned->ItemId == id; }));
        });
    }

    bool exchange = false;
    int count = 0;
    // The rate becomes part of the name shown, so a product with a rate of 10 has 10 after its
    // name. The callback fills exchange and count before this wait ends.
    co_yield Exchange(name + kTimes + std::to_string(item.Rate), std::to_string(held), item.Rate, item.Price, stones,
                      [&](bool confirmed, int chosen) {
                          exchange = confirmed;
                          count = chosen;
                      });
    // Also reached when there is no popup, since Exchange reports that as a cancel.
    if (!exchange) {
        LockRows(false);
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }

    bool exchanged = false;
    // The popup counts exchanges, while the request takes totals: 3 exchanges at a rate of 10 and
    // a price of 2 ask for 30 pieces and cost 6 stones.
    co_yield network->ExchangeStone(
        ExchangeRequest::Make(item.ItemId, count * item.Rate, count * item.Price, player.StoneVezudovFree),
        [&exchanged](bool success) { exchanged = success; });
    // A refused exchange has shown its one dialog (the network error, which
    // leaves the scene): nothing more is asked, played or reported.
    if (!exchanged) co_return;

    // Fetched before the home label is set, so the label is not refreshed ahead of the new
    // balance.
    co_yield network->GetPlayerDataWithErrorHandle();
    if (_homeUI) _homeUI->SetHomeLabel();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(sound->Database().ExchangeSe);
    DialogManager::DialogOk dialog;
    dialog.Title = MessageTextSystem::UI_Confirm();
    dialog.Message = MessageTextSystem::UI_ExchangeComplete();
    dialog.OnClick = [] {};
    co_yield DialogManager::OpenOk(std::move(dialog));
    // The rows stay locked for one more frame after the dialog has ended.
    co_yield nullptr;
    LockRows(false);
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine ItemExchangeUIBridge::Exchange(std::string productName, std::string hasCount, int rate, int price,
                                                 int vezudovStoneCount, OnExchange onExchange) {
    ItemExchangePopupUIBridge* popup = _itemExchangePopupUI.get();
    if (popup == nullptr) {
        // Answers even without a popup, so the caller takes its cancel path and unlocks the rows.
        if (onExchange) onExchange(false, 0);
        co_return;
    }
    popup->SetActive(true);
    popup->Initialize(productName, hasCount, rate, price, vezudovStoneCount);
    co_yield popup->ExchangeCount(std::move(onExchange));
    // Looked up again because the popup may have been destroyed during the wait, which would leave
    // the earlier pointer dangling.
    if (ItemExchangePopupUIBridge* still = _itemExchangePopupUI.get()) still->SetActive(false);
}
