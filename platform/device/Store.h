#pragma once
// The store purchasing service: products registered by id, purchases started
// and, once the game has verified a purchase, confirmed. A purchase left
// unconfirmed stays pending at the store and is delivered again after the next
// initialisation. Listener calls arrive on the main thread, between frames.
//
// This build has no platform store: the default service reports itself
// unavailable. Tests install a scripted store.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class ProductType { Consumable };

struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
    // As the store produced it; passed on unread.
    std::string receipt;
    double localizedPrice = 0.0;
};

class StoreListener {
public:
    enum class PurchaseProcessingResult { Complete, Pending };
    virtual ~StoreListener() = default;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    // Pending keeps the purchase open at the store until it is confirmed.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) = 0;
    virtual void OnInitialized() = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // The listener is held until Detach; it must outlive that.
    virtual void Initialize(const std::vector<std::pair<std::string, ProductType>>& products,
                            StoreListener* listener) = 0;
    virtual void Detach(StoreListener* listener) = 0;
    // The products the store knows, in its own order.
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

// No store on this device: initialisation fails and nothing can be bought.
class UnavailableStore final : public StoreService {
public:
    void Initialize(const std::vector<std::pair<std::string, ProductType>>&, StoreListener* listener) override {
        if (listener) listener->OnInitializeFailed("no store on this device");
    }
    void Detach(StoreListener*) override {}
    std::vector<StoreProduct> Products() const override { return {}; }
    void InitiatePurchase(const std::string&) override {}
    void ConfirmPendingPurchase(const std::string&) override {}
};

class Store {
public:
    static StoreService& Current() { return *Installed(); }
    // None puts the unavailable store back.
    static void Install(std::shared_ptr<StoreService> store) {
        Installed() = store ? std::move(store) : std::make_shared<UnavailableStore>();
    }

private:
    static std::shared_ptr<StoreService>& Installed() {
        static std::shared_ptr<StoreService> store = std::make_shared<UnavailableStore>();
        return store;
    }
};

}  // namespace platform
