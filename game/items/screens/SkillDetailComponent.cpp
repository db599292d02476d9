/*
 * Adds the red, green and blue use cost of a skill piece to the panel that ColorDetailComponent
 * fills. The constructor finds the three texts; later the cost comes from the item through
 * ShowKind or from the caller through the preview SetItemData, and ResetKind puts dashes in its
 * place.
 */
#include "game/items/screens/SkillDetailComponent.h"

#include "game/core/BoldText.h"
#include "game/core/MultiText.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/BattleItem.h"
#include "platform/ui/UILayout.h"

SkillDetailComponent::SkillDetailComponent(platform::GameObject* layout, const std::string& tag, bool btn,
                                           const std::optional<std::string>& label)
    : ColorDetailComponent(layout, tag, btn) {
    using platform::UILayout;
    const char* channels[] = {"Cost/RText", "Cost/GText", "Cost/BText"};
    for (int i = 0; i < 3; ++i) {
        // The tag is joined to the path without a separator, so a tag "Left/" finds
        // "Left/Cost/RText".
        _cost[i] = UILayout::Find<platform::Text>(layout, tag + channels[i]);
        BoldText::Add(_cost[i].get());
    }
    auto caption = [&](const char* path, const std::string& text) {
        if (auto* t = UILayout::Find<platform::Text>(layout, tag + path)) {
            MultiText::Add(t, false);
            t->SetText(text);
        }
    };
    caption("Status/StatusText", MessageTextSystem::UI_Status());
    caption("Cost/CostText", MessageTextSystem::UI_UseCost());
    Finish(layout, tag, btn, label);
}

void SkillDetailComponent::SetItemData(const std::shared_ptr<ItemData>& itemData, platform::GameObject* lockIcon,
                                       const std::string& name, const std::string& detail, int strong,
                                       const ColorRGB& status, const ColorRGB& cost) {
    ShowPreview(itemData, lockIcon, name, detail, strong, status);
    WriteColor(_cost, cost);
}

void SkillDetailComponent::ShowKind(const ItemData& item) {
    // An item that is not a BattleItem leaves the cost texts as they were.
    if (const auto* piece = dynamic_cast<const BattleItem*>(&item)) WriteColor(_cost, piece->SkillCost());
}

void SkillDetailComponent::ResetKind() {
    for (const auto& text : _cost)
        if (text) text->SetText("-");
}
