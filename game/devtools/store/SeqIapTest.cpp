/*
 * Adds a view of the purchaser to the scene's menu: Start obtains it once, and AddMenu reads its
 * state and receipt text afresh at each call. It starts no purchase itself.
 */
#include "game/devtools/store/SeqIapTest.h"

#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/devtools/common/DevelopPurchaser.h"
#include "game/devtools/store/PurchaseReceipt.h"
#include "game/online/shop/Purchaser.h"
#include "game/online/wire/WireJson.h"
#include "platform/ui/immediate/Gui.h"

PLATFORM_REGISTER_COMPONENT(SeqIapTest, "SeqIapTest") {}

using platform::Gui;

void SeqIapTest::Start() {
    SeqBasic::Start();
    _purchaser = DevelopPurchaser(*this);
}

void SeqIapTest::AddMenu() {
    ::Purchaser* purchaser = _purchaser.get();
    // The early return also hides the back button, so this menu offers no way out while the
    // purchaser does not accept a purchase.
    if (purchaser != nullptr && !purchaser->IsBuyAccept()) {
        Gui::Label("Purchase processing...");
        return;
    }
    if (Gui::Button("Back DevelopTest", GetMinWidth(), GetMinHeight()))
        if (SequenceManager* sequencer = SequenceManager::Instance())
            sequencer->NextScene(SceneDef::DevelopTest, true, SequenceManager::Priority::Normal);
    // "Fail" stands in the receipt's place and is not JSON, so it is not parsed.
    if (purchaser == nullptr || purchaser->Receipt.empty() || purchaser->Receipt == "Fail") return;
    PurchaseReceipt receipt;
    // A receipt that is not of this form shows its fields empty.
    WireJson::Read(purchaser->Receipt, receipt);
    Gui::Label("Store:" + receipt.Store);
    Gui::Label("TransactionID:" + receipt.TransactionID);
    Gui::Label("Payload:" + receipt.Payload);
}
