#pragma once
// The detail panel of one equipment item; its caption says whether the
// colour values are attack or defence power.
#include "game/items/screens/ColorDetailComponent.h"

class MultiText;

class EquipDetailComponent : public ColorDetailComponent {
public:
    using OnLockClick = ColorDetailComponent::OnLockClick;

    EquipDetailComponent(platform::GameObject* layout, const std::string& tag, bool btn,
                         const std::optional<std::string>& label);

    using ColorDetailComponent::SetItemData;
    // The enhancement preview; the earlier lock callback stays.
    void SetItemData(const std::shared_ptr<ItemData>& itemData, platform::GameObject* lockIcon,
                     const std::string& name, const std::string& detail, int strong, const ColorRGB& color);

protected:
    void ShowKind(const ItemData& item) override;
    void ResetKind() override;

private:
    platform::Ref<MultiText> _statusName;
};
