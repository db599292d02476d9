/*
 * Runs the stone exchange from product list to payment. Initialize reads the balance, creates a
 * button per product and enters MainUpdate. A tap stores the product and starts Buy, which gathers
 * the held count, waits on the slider panel through Exchange, sends the request and refreshes the
 * balance. The network's PlayerData is the shared source of the stone counts, so it is fetched
 * again after a successful exchange.
 */
#include "game/online/shop/ExchangeStoneUI.h"

#include <algorithm>
#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/data/MasterData.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "game/online/shop/ExchangeRequest.h"
#include "game/online/shop/ItemExchangeUIBridge.h"

PLATFORM_REGISTER_COMPONENT(ExchangeStoneUI, "ExchangeStoneUI") {
    type.Field("_title", &ExchangeStoneUI::_title)
        .Field("_vezudovStoneLabel", &ExchangeStoneUI::_vezudovStoneLabel)
        .Field("_exchangeSlider", &ExchangeStoneUI::_exchangeSlider)
        .Field("_content", &ExchangeStoneUI::_content);
}

void ExchangeStoneUI::Instantiate(std::function<void(ExchangeStoneUI*)> onComplete) {
    CustomResourceSystem::Instantiate<ExchangeStoneUI>(PrefabPath, std::move(onComplete));
}

void ExchangeStoneUI::Awake() {
    _stateMachine.RegisterCoroutineThis(*this);
    SetTitle(MessageTextSystem::UI_Exchange());
    // The amount panel stays hidden until Exchange opens it.
    if (_exchangeSlider) _exchangeSlider->gameObject()->SetActive(false);
}

void ExchangeStoneUI::SetTitle(const std::string& title) {
    if (_title) _title->SetText(title);
}

void ExchangeStoneUI::SetLabel(const std::string& label) {
    if (_vezudovStoneLabel) _vezudovStoneLabel->SetText(label);
}

void ExchangeStoneUI::SetVezudovStoneCount(int count) {
    _vezudovStoneCount = count;
    SetLabel("虹の夢結晶:" + std::to_string(count));
}

// Lays the buttons out in one column by their index, 110 units apart: the first sits at y = -60,
// the second at -170, the third at -280. Buttons whose transform is not a RectTransform are
// skipped but still use up their slot.
void ExchangeStoneUI::AlignmentPlayerPanel() {
    for (size_t i = 0; i < _listProductButtons.size(); ++i)
        if (auto* rect = dynamic_cast<platform::RectTransform*>(_listProductButtons[i]->transform()))
            rect->SetLocalPosition({200.0f, -110.0f * static_cast<float>(i) - 60.0f, 0.0f});
}

platform::Routine ExchangeStoneUI::Initialize(std::vector<ExchangeItemDataResponse> items) {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network != nullptr) {
        co_yield network->GetPlayerDataWithErrorHandle();
        // Free and other rainbow stones are shown as one sum; they are told apart again only when
        // the request is made.
        SetVezudovStoneCount(network->PlayerData.StoneVezudovFree + network->PlayerData.StoneVezudov);
    }
    // The coloured stones are put in front, and the service's items follow in their given order.
    std::vector<ExchangeItemDataResponse> products = ItemExchangeUIBridge::ColorStoneRows();
    for (const ExchangeItemDataResponse& item : items)
        // As on the exchange screen: an item the master data does not know is left out.
        if (ExchangeRequest::IsColorStone(item.ItemId) || MasterData::ConvertItemId(item.ItemId)) products.push_back(item);
    // Placed in the order their creation completed.
    auto made = std::make_shared<size_t>(0);
    platform::Ref<ExchangeStoneUI> self(this);
    for (const ExchangeItemDataResponse& product : products) {
        ProductButtonUI::Instantiate([self, made, product](ProductButtonUI* button) {
            // Counted before the checks, so a button that could not be created still brings the
            // wait below to its end.
            ++*made;
            if (!self || button == nullptr) return;
            if (auto* rect = dynamic_cast<platform::RectTransform*>(button->transform())) {
                if (self->_content) rect->SetParent(self->_content.get(), false);
                rect->SetLocalPosition({0, 0, 0});
            }
            button->Initialize([self](const ExchangeItemDataResponse& picked) {
                if (self) self->OnClick(picked);
            }, product);
            self->_listProductButtons.push_back(button);
        });
    }
    while (*made < products.size()) co_yield nullptr;
    // Placed only after the wait, when the list holds every button that was created.
    AlignmentPlayerPanel();
    _stateMachine.Next(State::MainUpdate);
}

void ExchangeStoneUI::OnClick(const ExchangeItemDataResponse& itemData) {
    _buySelect = itemData;
    _stateMachine.Next(State::Buy);
}

// The starting state: it holds until Initialize has placed the buttons and moves on to MainUpdate.
platform::Routine ExchangeStoneUI::Idle() {
    for (;;) co_yield nullptr;
}

platform::Routine ExchangeStoneUI::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine ExchangeStoneUI::Buy() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    // The record is copied because a later OnClick overwrites _buySelect while this routine is
    // suspended.
    const ExchangeItemDataResponse item = _buySelect;
    // A snapshot as well: the slider's limit and the split between free and other stones both come
    // from the same balance.
    const ResponseGetPlayerData player = network->PlayerData;
    const int stones = player.StoneVezudovFree + player.StoneVezudov;
    SetVezudovStoneCount(stones);

    std::string name;
    int held = 0;
    if (ExchangeRequest::IsColorStone(item.ItemId)) {
        name = ExchangeRequest::ColorStoneName(item.ItemId);
        held = ExchangeRequest::HeldStones(item.ItemId, player);
    } else {
        if (const auto record = MasterData::ConvertItemId(item.ItemId))
            name = record->ViewNameClass.GetText(MessageTextSystem::Language());
        // The reply has one entry per owned item, so the held count is the number of entries with
        // this id. If the request fails, it stays 0 and the panel still opens.
        co_yield network->GetItemList([&held, id = item.ItemId](bool success, std::shared_ptr<ResponseItemData> reply) {
            if (!success || !reply) return;
            held = static_cast<int>(std::count_if(reply->Items.begin(), reply->Items.end(),
                                                  [id](const auto& owned) { return owned && owned->ItemId == id; }));
        });
    }

    // The record's own price: an exchange costs what the service asks for it.
    const int price = item.Price;
    bool exchange = false;
    int pieces = 0;
    co_yield Exchange(name, held, item.Rate, price, stones, [&](bool confirmed, int count) {
        exchange = confirmed;
        pieces = count;
    });
    // Covers a cancel and a confirmed amount of 0, which is what a player who cannot pay for one
    // exchange gets. The rate test also protects the division below from a zero divisor.
    if (!exchange || pieces <= 0 || item.Rate <= 0) {
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    bool exchanged = false;
    // Pieces are turned back into exchanges and then into stones. With a rate of 3, a price of 10
    // and 6 pieces, 6 / 3 * 10 gives 20 stones; if 5 free stones are held, Make splits them into 5
    // free and 15 others.
    co_yield network->ExchangeStone(
        ExchangeRequest::Make(item.ItemId, pieces, pieces / item.Rate * price, player.StoneVezudovFree),
        [&exchanged](bool success) { exchanged = success; });
    // A refused exchange has shown its network-error dialog: nothing more.
    if (!exchanged) co_return;
    co_yield network->GetPlayerDataWithErrorHandle();
    SetVezudovStoneCount(network->PlayerData.StoneVezudovFree + network->PlayerData.StoneVezudov);
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine ExchangeStoneUI::Exchange(std::string productName, int hasCount, int rate, int price,
                                            int vezudovStoneCount, OnExchange onExchange) {
    ExchangeSliderUI* slider = _exchangeSlider.get();
    // Without a panel the caller is told of a cancel, so Buy can return to MainUpdate.
    if (slider == nullptr) {
        if (onExchange) onExchange(false, 0);
        co_return;
    }
    slider->gameObject()->SetActive(true);
    slider->Initialize(productName, "持っている数:" + std::to_string(hasCount), "個数", rate, price, vezudovStoneCount);
    co_yield slider->ExchangeCount(std::move(onExchange));
    // The panel is looked up again because it may have been destroyed during the wait, which would
    // leave the earlier pointer dangling.
    if (ExchangeSliderUI* still = _exchangeSlider.get()) still->gameObject()->SetActive(false);
}
