#pragma once
// Sells the rainbow stones through the platform's store. A purchase stays
// pending at the store until the game's server has verified its receipt; only
// a verified purchase is confirmed, so a purchase the server never credited
// is delivered again after the next start. Deliveries wait in a queue and are
// verified one by one, each confirmed by its own product. Every verification
// waits for the account's gate, carries the latest next code and hands its
// reply's code to the account at once.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/online/wire/StoneRecords.h"
#include "platform/device/Store.h"
#include "platform/routine/Routine.h"

class Purchaser : public CustomBehaviour, public platform::StoreListener {
public:
    enum class BuyState { None = 0, Process = 1, Pending = 2, Complete = 3, Fail = 4 };
    using OnComplete = std::function<void(bool complete, std::shared_ptr<ResponseBuyStone> response)>;

    static constexpr const char* kProductIDStone10 = "com.halvenworks.lumenfall01.stone10";
    static constexpr const char* kProductIDStone50 = "com.halvenworks.lumenfall01.stone50";
    static constexpr const char* kProductIDStone100 = "com.halvenworks.lumenfall01.stone100";
    // A purchase the store neither delivers nor fails within this many
    // seconds ends as a failure; it stays open at the store if it comes later.
    static constexpr float WaitLimitSeconds = 300.0f;

    // The products' localised prices in the store's order.
    static inline std::vector<double> PriceList;
    // The localised price of one product, looked up by its id (the store's
    // order is its own); none before the store has listed it.
    static std::optional<double> PriceOf(const std::string& productId);

    bool IsBuyAccept() const { return State == BuyState::None || State == BuyState::Complete; }
    bool IsFail() const { return State == BuyState::Fail; }
    bool IsInitialized() const { return _initialized; }
    // Deliveries still waiting for their verification.
    int PendingCount() const { return static_cast<int>(_pending.size()); }

    platform::Routine BuyStone10(OnComplete onComplete);
    platform::Routine BuyStone50(OnComplete onComplete);
    platform::Routine BuyStone100(OnComplete onComplete);
    // Verifies the purchase delivered first and still waiting (one delivered
    // again at start); failure at once when there is none.
    platform::Routine RetryBuyStone(OnComplete onComplete);

    void InitializePurchasing();

    void OnInitializeFailed(const std::string& reason) override;
    PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, const std::string& reason) override;
    void OnInitialized() override;

    BuyState State = BuyState::None;
    // The receipt of the last delivery, "Fail" after a failed purchase, empty before any.
    std::string Receipt;
    // A development console's own account: while set, verifications carry its
    // id and next code (and keep the reply's code there) instead of the game's.
    struct OwnAccount {
        int UniqueId = -1;
        int NextCode = -1;
    };
    std::optional<OwnAccount> Account;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Delivery {
        std::string ProductId;
        std::string Receipt;
    };
    platform::Routine Buy(const char* productId, OnComplete onComplete);
    platform::Routine ProcessingPurchase(OnComplete onComplete);
    // One verification request of the front delivery; true when verified.
    platform::Routine Verify(std::shared_ptr<ResponseBuyStone>& reply, bool& verified);
    static bool IsOurs(const std::string& productId);

    static inline std::map<std::string, double> _prices;

    std::deque<Delivery> _pending;
    bool _initialized = false;
    bool _storeFailed = false;
};
