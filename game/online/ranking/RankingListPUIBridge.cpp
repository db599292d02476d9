#include "game/online/ranking/RankingListPUIBridge.h"

#include "game/core/BoldText.h"
#include "game/core/TouchObject.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(RankingListPUIBridge, "RankingListPUIBridge") { type.Base<CustomPUIBridge>(); }

namespace {
constexpr const char* kPanel = "SafeArea/RankingListPUI/Panel/";
}

void RankingListPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        onComplete(nullptr);
    }
}

RankingListPUIBridge* RankingListPUIBridge::Instantiate(platform::GameObject* parent,
                                                        const std::shared_ptr<platform::Template>& rowTemplate,
                                                        platform::RectTransform* parentRect) {
    return InstantiateRow<RankingListPUIBridge>(parent, rowTemplate, parentRect);
}

void RankingListPUIBridge::Setup(platform::RectTransform* parentRect) {
    using platform::UILayout;
    CustomPUIBridge::Setup(parentRect);
    platform::GameObject* ui = _ui.get();
    const std::string panel = kPanel;
    LayerCountText = UILayout::Find<platform::Text>(ui, panel + "Layer/CountText");
    BestRecord = UILayout::Find<platform::Text>(ui, panel + "BestRecord/CountText");
    BoldText::Add(UILayout::Find<platform::Text>(ui, panel + "Layer/Text"));
    BoldText::Add(LayerCountText.get());
    BoldText::Add(BestRecord.get());
    BoldText::Add(UILayout::Find<platform::Text>(ui, panel + "BestRecord/TitleText"));
    for (int i = 0; i < MasterDataUtil::DungeonColorCount; ++i)
        DungeonColor[static_cast<size_t>(i)] =
            UILayout::Find<platform::Image>(ui, panel + "DungeonColor/Color/" + std::to_string(i + 1));
    DungeonName = std::make_unique<TextSetComponent>(UILayout::FindRect(ui, panel + "DungeonName/TextSet"),
                                                     UILayout::Find<platform::Text>(ui, panel + "DungeonName/DungeonNameText"),
                                                     false);
    if (auto* name = UILayout::Find<platform::Text>(ui, panel + "DungeonName/DungeonNameText")) name->supportRichText = false;
    NewLabel = UILayout::FindRect(ui, panel + "NEW");
    Background = UILayout::Find<platform::Image>(ui, panel + "BG");
    if (!Background) return;
    _backColor = Background->color;
    auto* touch = Background->gameObject()->AddComponent<TouchObject>();
    touch->SetRaycastTarget(false);
    touch->SetParentRect(parentRect);
    platform::Ref<RankingListPUIBridge> self(this);
    auto call = [self](void (RankingListPUIBridge::*step)()) {
        return [self, step] {
            if (self) (self.get()->*step)();
        };
    };
    // A long press does nothing.
    touch->SetEvents(call(&RankingListPUIBridge::OnClick), [] {});
    touch->SetEvents2(call(&RankingListPUIBridge::Dark), call(&RankingListPUIBridge::Normal),
                      call(&RankingListPUIBridge::Dark), call(&RankingListPUIBridge::Normal));
    _touch = touch;
}

void RankingListPUIBridge::SetColor(const std::array<platform::Color, MasterDataUtil::DungeonColorCount>& colors) {
    for (size_t i = 0; i < colors.size(); ++i)
        if (DungeonColor[i]) DungeonColor[i]->color = colors[i];
}

void RankingListPUIBridge::OnClick() {
    Normal();
    if (Action action = _onClick) action();
}

void RankingListPUIBridge::Dark() {
    if (Background)
        Background->color = platform::Color(_backColor.r * 0.5f, _backColor.g * 0.5f, _backColor.b * 0.5f, 1);
}

void RankingListPUIBridge::Normal() {
    if (Background) Background->color = _backColor;
}
