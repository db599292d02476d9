#pragma once
// The sale confirmation: the selected items in up to ten frames, in
// selection order, the stones they bring, confirm and close.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "game/core/CustomUIBridge.h"
#include "game/items/screens/ItemSaleFrameComponent.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ItemData;

class ItemSalePopupUIBridge : public CustomUIBridge {
    PLATFORM_REGISTRABLE(ItemSalePopupUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemSalePopupUI";
    static constexpr int FrameCount = 10;

    static void Instantiate(std::function<void(ItemSalePopupUIBridge*)> onComplete);
    ~ItemSalePopupUIBridge() override;
    // The items in selection order; the totals are the caller's preview.
    void SetSelectItem(const std::vector<std::shared_ptr<ItemData>>& items, int r, int g, int b, int rainbow);

    std::array<std::unique_ptr<ItemSaleFrameComponent>, FrameCount> ItemFrames;
    platform::Ref<platform::Text> GetStoneR, GetStoneG, GetStoneB, GetStone7;
    platform::Ref<platform::Button> DecideBtn, CloseBtn;

protected:
    void Awake() override;
};
