/*
 * Fills the sale confirmation in two stages: Awake binds the texts, buttons and item frames of the
 * prefab and writes the fixed labels, then SetSelectItem puts in the chosen items and stone
 * totals. It calculates nothing and adds no button listeners; the sale screen supplies the totals
 * and connects confirm and close once the popup exists. SetSelectItem relies on the frames Awake
 * builds, so it must come second.
 */
#include "game/items/screens/ItemSalePopupUIBridge.h"

#include <string>

#include "game/core/BoldText.h"
#include "game/core/CustomResourceSystem.h"
#include "game/core/MultiText.h"
#include "game/core/SafeArea.h"
#include "game/data/MessageTextSystem.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(ItemSalePopupUIBridge, "ItemSalePopupUIBridge") { type.Base<CustomUIBridge>(); }

namespace {
constexpr const char* kPrefix = "SafeArea/ItemSalePopUI/";
}  // namespace

ItemSalePopupUIBridge::~ItemSalePopupUIBridge() = default;

void ItemSalePopupUIBridge::Instantiate(std::function<void(ItemSalePopupUIBridge*)> onComplete) {
    CustomResourceSystem::Instantiate<ItemSalePopupUIBridge>(PrefabPath, std::move(onComplete));
}

void ItemSalePopupUIBridge::Awake() {
    using platform::UILayout;
    Setup();
    platform::GameObject* ui = UI();
    const std::string p = kPrefix;
    if (auto* back = UILayout::FindObject(ui, p + "Black50BG")) back->AddComponent<FullScreenToleSize>();
    // A path that finds no text is skipped, so the remaining labels are still written.
    auto label = [&](const std::string& path, bool bold, const std::string& value) {
        if (auto* t = UILayout::Find<platform::Text>(ui, p + path)) {
            MultiText::Add(t, bold);
            t->SetText(value);
        }
    };
    label("Text", true, MessageTextSystem::UI_Custom_SaleItem());
    label("CommentText", false, MessageTextSystem::UI_SaleItem_Text());
    // Frame names count from 1 while the array counts from 0: index 0 binds ItemFrame1/ and index
    // 9 binds ItemFrame10/.
    for (int i = 0; i < FrameCount; ++i)
        ItemFrames[static_cast<size_t>(i)] =
            std::make_unique<ItemSaleFrameComponent>(ui, p + "Item/ItemFrame" + std::to_string(i + 1) + "/");
    label("TotalPanel/Text", false, MessageTextSystem::UI_GetStone());
    GetStoneR = UILayout::Find<platform::Text>(ui, p + "TotalPanel/R/Text");
    GetStoneG = UILayout::Find<platform::Text>(ui, p + "TotalPanel/G/Text");
    GetStoneB = UILayout::Find<platform::Text>(ui, p + "TotalPanel/B/Text");
    GetStone7 = UILayout::Find<platform::Text>(ui, p + "TotalPanel/7/Text");
    for (platform::Text* t : {GetStoneR.get(), GetStoneG.get(), GetStoneB.get(), GetStone7.get()}) BoldText::Add(t);
    DecideBtn = UILayout::Find<platform::Button>(ui, p + "TotalPanel/TrueButton");
    BoldText::Add(UILayout::Find<platform::Text>(ui, p + "TotalPanel/TrueButton/Text"));
    CloseBtn = UILayout::Find<platform::Button>(ui, p + "CloseButton");
}

void ItemSalePopupUIBridge::SetSelectItem(const std::vector<std::shared_ptr<ItemData>>& items, int r, int g, int b,
                                          int rainbow) {
    // The shorter length ends the loop: three items fill frames 0 to 2 and leave the others as
    // built, and items past the tenth are not shown.
    for (size_t i = 0; i < ItemFrames.size() && i < items.size(); ++i) ItemFrames[i]->SetItemData(items[i], false);
    if (GetStoneR) GetStoneR->SetText(std::to_string(r));
    if (GetStoneG) GetStoneG->SetText(std::to_string(g));
    if (GetStoneB) GetStoneB->SetText(std::to_string(b));
    if (GetStone7) GetStone7->SetText(std::to_string(rainbow));
}
