#pragma once
// A scriptable store for tests: each started purchase is answered by the next
// scripted outcome (deliver with a receipt, fail, cancel, deliver an unknown
// product, or stay silent), products can be marked unavailable or left out,
// and purchases it delivered stay pending until confirmed, delivered again by
// Redeliver as after a restart.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/Store.h"

namespace testsupport {

class FakeStore final : public platform::StoreService {
public:
    enum class Outcome { Deliver, Fail, Cancel, Unknown, Silent };
    struct Script {
        Outcome What = Outcome::Deliver;
        std::string Receipt;
    };

    bool InitializeFails = false;
    std::vector<platform::StoreProduct> Catalogue;
    std::deque<Script> Scripts;
    std::vector<std::string> Started;
    std::vector<std::string> Confirmed;
    // Delivered and neither confirmed nor answered as complete.
    std::vector<platform::StoreProduct> Open;

    void Initialize(const std::vector<std::pair<std::string, platform::ProductType>>& products,
                    platform::StoreListener* listener) override {
        _listener = listener;
        if (InitializeFails) {
            listener->OnInitializeFailed("scripted");
            return;
        }
        if (Catalogue.empty())
            for (std::size_t i = 0; i < products.size(); ++i)
                Catalogue.push_back({products[i].first, true, "", 1.5 * static_cast<double>(i + 1)});
        listener->OnInitialized();
        Redeliver();
    }
    void Detach(platform::StoreListener* listener) override {
        if (_listener == listener) _listener = nullptr;
    }
    std::vector<platform::StoreProduct> Products() const override { return Catalogue; }
    void InitiatePurchase(const std::string& productId) override {
        Started.push_back(productId);
        Script script = Scripts.empty() ? Script{} : Scripts.front();
        if (!Scripts.empty()) Scripts.pop_front();
        platform::StoreProduct product{productId, true, script.Receipt, 0.0};
        switch (script.What) {
            case Outcome::Deliver:
                Deliver(product);
                break;
            case Outcome::Unknown:
                product.id = "com.elsewhere.unknown";
                Deliver(product);
                break;
            case Outcome::Fail:
            case Outcome::Cancel:
                if (_listener) _listener->OnPurchaseFailed(product, script.What == Outcome::Fail ? "failed" : "cancelled");
                break;
            case Outcome::Silent:
                break;
        }
    }
    void ConfirmPendingPurchase(const std::string& productId) override {
        Confirmed.push_back(productId);
        for (auto it = Open.begin(); it != Open.end(); ++it)
            if (it->id == productId) {
                Open.erase(it);
                break;
            }
    }
    // A delivery the player did not start here (another device, a restart).
    void Deliver(const platform::StoreProduct& product) {
        if (!_listener) return;
        if (_listener->ProcessPurchase(product) == platform::StoreListener::PurchaseProcessingResult::Pending)
            Open.push_back(product);
    }
    // Every open purchase delivered again, as after the next start.
    void Redeliver() {
        std::vector<platform::StoreProduct> open = std::move(Open);
        Open.clear();
        for (const auto& product : open) Deliver(product);
    }

private:
    platform::StoreListener* _listener = nullptr;
};

}  // namespace testsupport
