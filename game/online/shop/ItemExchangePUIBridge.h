#pragma once
// One product of the exchange list: a coloured stone or a master item, with
// its icon, name and the pieces per exchange, description and price. The row
// darkens under the finger; a tap reports its record unless it is locked.
#include <functional>
#include <memory>

#include "game/core/CustomResourceSystem.h"
#include "game/core/CustomUIBridge.h"
#include "game/online/wire/StoneRecords.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class TouchObject;

class ItemExchangePUIBridge : public CustomPUIBridge {
    PLATFORM_REGISTRABLE(ItemExchangePUIBridge);

public:
    static constexpr const char* PrefabPath = "Prefab/UI/ItemExchangePUI";
    using OnClick = std::function<void(const ExchangeItemDataResponse&)>;

    static void Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete);
    static ItemExchangePUIBridge* Instantiate(platform::GameObject* parent,
                                              const std::shared_ptr<platform::Template>& rowTemplate,
                                              platform::RectTransform* parentRect);
    // The master item that names and describes a coloured stone's row; 0 for other ids.
    static int ColorStoneItemId(int itemId);

    void Setup(platform::RectTransform* parentRect) override;
    void Initialize(OnClick onClick, const ExchangeItemDataResponse& item);
    void SetLock(bool flg);
    void Click();
    const ExchangeItemDataResponse& ItemData() const { return _itemData; }

    platform::Ref<platform::Text> NameText, CommentText, CountText;
    platform::Ref<platform::RectTransform> ItemFrame;
    platform::Ref<platform::Image> Background;

private:
    void Darken();
    void Restore();

    ExchangeItemDataResponse _itemData;
    OnClick _onClick;
    platform::Ref<TouchObject> _touch;
    platform::Color _backColor;
};
