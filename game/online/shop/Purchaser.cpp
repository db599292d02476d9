/*
 * Sells three consumable stone products through the platform store and confirms a purchase only
 * after the game server has verified its receipt. Start registers the products, and Buy opens a
 * purchase and hands over to ProcessingPurchase. That routine waits for the store's callbacks,
 * which either queue a delivery in _pending or set _storeFailed, then sends the front receipt
 * through Verify. RetryBuyStone takes up a delivery already in the queue without opening a new
 * purchase.
 */
#include "game/online/shop/Purchaser.h"

#include <utility>

#include "game/core/Define.h"
#include "game/online/NetworkSystem.h"
#include "game/online/wire/ServerDefine.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"

PLATFORM_REGISTER_COMPONENT(Purchaser, "Purchaser") {}

bool Purchaser::IsOurs(const std::string& productId) {
    return productId == kProductIDStone10 || productId == kProductIDStone50 || productId == kProductIDStone100;
}

void Purchaser::Start() {
    InitializePurchasing();
}

void Purchaser::OnDestroy() {
    // The store was given this object as its listener, so it is detached before the object goes
    // away.
    platform::Store::Current().Detach(this);
    CustomBehaviour::OnDestroy();
}

void Purchaser::InitializePurchasing() {
    // Only a successful start sets the flag, so after a failed one this can be called again.
    if (_initialized) return;
    // Prices of an earlier store session are not this store's.
    PriceList.clear();
    _prices.clear();
    platform::Store::Current().Initialize({{kProductIDStone10, platform::ProductType::Consumable},
                                           {kProductIDStone50, platform::ProductType::Consumable},
                                           {kProductIDStone100, platform::ProductType::Consumable}},
                                          this);
}

void Purchaser::OnInitializeFailed(const std::string& reason) {
    platform::Log::Info("Purchaser: the store is unavailable: " + reason);
}

void Purchaser::OnInitialized() {
    _initialized = true;
    PriceList.clear();
    _prices.clear();
    for (const platform::StoreProduct& product : platform::Store::Current().Products()) {
        PriceList.push_back(product.localizedPrice);
        _prices[product.id] = product.localizedPrice;
    }
}

// Gives no value for an unlisted product, and for any product until the store has initialized.
std::optional<double> Purchaser::PriceOf(const std::string& productId) {
    const auto found = _prices.find(productId);
    if (found == _prices.end()) return std::nullopt;
    return found->second;
}

Purchaser::PurchaseProcessingResult Purchaser::ProcessPurchase(const platform::StoreProduct& product) {
    // Anything not ours is left open at the store rather than consumed unpaid for.
    if (!IsOurs(product.id)) {
        platform::Log::Error("Purchaser: the store delivered an unknown product; it is left pending");
        return PurchaseProcessingResult::Pending;
    }
    // Queued rather than kept in a single slot, because the store may deliver a purchase from an
    // earlier run as well as the one just made. Returning Pending keeps it open until
    // ConfirmPendingPurchase.
    _pending.push_back({product.id, product.receipt});
    Receipt = product.receipt;
    State = BuyState::Pending;
    return PurchaseProcessingResult::Pending;
}

void Purchaser::OnPurchaseFailed(const platform::StoreProduct&, const std::string&) {
    // This flag, not State, is what ends the wait in ProcessingPurchase.
    _storeFailed = true;
    Receipt = "Fail";
    State = BuyState::Fail;
}

platform::Routine Purchaser::BuyStone10(OnComplete onComplete) {
    return Buy(kProductIDStone10, std::move(onComplete));
}
platform::Routine Purchaser::BuyStone50(OnComplete onComplete) {
    return Buy(kProductIDStone50, std::move(onComplete));
}
platform::Routine Purchaser::BuyStone100(OnComplete onComplete) {
    return Buy(kProductIDStone100, std::move(onComplete));
}

platform::Routine Purchaser::Buy(const char* productId, OnComplete onComplete) {
    bool available = false;
    if (_initialized && IsBuyAccept()) {
        for (const platform::StoreProduct& product : platform::Store::Current().Products())
            if (product.id == productId) available = product.availableToPurchase;
    }
    // A purchase that cannot start ends at once rather than waiting for ever.
    if (!available) {
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    State = BuyState::Process;
    // Cleared before the purchase is opened: if the store reports a failure from inside that call,
    // clearing afterwards would erase it and leave the routine waiting for the time limit.
    _storeFailed = false;
    platform::Store::Current().InitiatePurchase(productId);
    co_yield ProcessingPurchase(std::move(onComplete));
}

platform::Routine Purchaser::RetryBuyStone(OnComplete onComplete) {
    if (_pending.empty()) {
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    co_yield ProcessingPurchase(std::move(onComplete));
}

platform::Routine Purchaser::ProcessingPurchase(OnComplete onComplete) {
    float waited = 0.0f;
    // A delivery already in the queue skips the wait, which is how RetryBuyStone goes straight to
    // verification. If a delivery and a failure are both present, the delivery is still processed.
    while (_pending.empty() && !_storeFailed) {
        if (waited >= WaitLimitSeconds) break;
        co_yield nullptr;
        waited += platform::Time::DeltaTime();
    }
    if (_pending.empty()) {
        // Cancelled or failed in the store, or no answer in time: nothing to
        // verify, so nothing is sent.
        _storeFailed = false;
        State = BuyState::None;
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }

    std::shared_ptr<ResponseBuyStone> reply;
    bool verified = false;
    // One first attempt plus RetryCount more: a RetryCount of 2 would allow three in all. Later
    // attempts start a frame apart.
    for (int attempt = 0; attempt <= Define::RetryCount && !verified; ++attempt) {
        if (attempt > 0) co_yield nullptr;
        co_yield Verify(reply, verified);
    }
    // Copied and removed only after the last attempt, since Verify reads the receipt from the
    // front of the queue. It leaves the queue whether or not it was verified.
    const Delivery delivery = _pending.front();
    _pending.pop_front();
    if (verified) {
        platform::Store::Current().ConfirmPendingPurchase(delivery.ProductId);
        // Stays Pending while another delivery is queued, so a later RetryBuyStone has something
        // to take up.
        State = _pending.empty() ? BuyState::Complete : BuyState::Pending;
        if (onComplete) onComplete(true, std::move(reply));
        co_return;
    }
    // Given up: not confirmed, so the store delivers it again after the next start.
    State = _pending.empty() ? BuyState::None : BuyState::Pending;
    if (onComplete) onComplete(false, nullptr);
}

// Makes one attempt and writes into the caller's variables, which live on while the caller waits.
// Without a network system, verified stays false and the attempt counts as failed.
platform::Routine Purchaser::Verify(std::shared_ptr<ResponseBuyStone>& reply, bool& verified) {
    NetworkSystem* network = NetworkSystem::Instance();
    if (!network) co_return;
    while (network->IsBusy()) co_yield nullptr;
    // Taken only once the network is idle, and held until this routine ends, after the reply.
    NetworkSystem::Gate gate(*network);
    RequestBuyStone request;
    network->AccountData().SetUniqueId(request);
    // When Account is set, its id and code replace those of the network's own account.
    if (Account) {
        request.UniqueId = Account->UniqueId;
        request.NextCode = Account->NextCode;
    }
    request.Receipt = _pending.front().Receipt;
    request.Platform = ServerDefine::GetPlatform();
    co_yield network->SocialSv().BuyStone(request, nullptr,
                                          [&](bool success, std::shared_ptr<ResponseBuyStone> response) {
                                              // The next code goes back to whichever account made
                                              // the request, even when success is false, so that a
                                              // repeated attempt sends the code from the latest
                                              // reply.
                                              if (Account) {
                                                  if (response) Account->NextCode = response->NextCode;
                                              } else {
                                                  network->AccountData().SetNextCode(response.get());
                                              }
                                              verified = success;
                                              reply = std::move(response);
                                          });
}
