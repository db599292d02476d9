#pragma once
// The detail panel of one skill piece, with its use cost; its caption is
// always the plain status word.
#include "game/items/screens/ColorDetailComponent.h"

class SkillDetailComponent : public ColorDetailComponent {
public:
    using OnLockClick = ColorDetailComponent::OnLockClick;

    SkillDetailComponent(platform::GameObject* layout, const std::string& tag, bool btn,
                         const std::optional<std::string>& label);

    using ColorDetailComponent::SetItemData;
    // The enhancement preview; the earlier lock callback stays.
    void SetItemData(const std::shared_ptr<ItemData>& itemData, platform::GameObject* lockIcon,
                     const std::string& name, const std::string& detail, int strong, const ColorRGB& status,
                     const ColorRGB& cost);

protected:
    void ShowKind(const ItemData& item) override;
    void ResetKind() override;

private:
    platform::Ref<platform::Text> _cost[3];
};
