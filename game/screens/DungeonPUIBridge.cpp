#include "game/screens/DungeonPUIBridge.h"

#include "game/core/BoldText.h"
#include "game/core/TouchObject.h"
#include "platform/ui/UILayout.h"

PLATFORM_REGISTER_COMPONENT(DungeonPUIBridge, "DungeonPUIBridge") { type.Base<CustomPUIBridge>(); }

namespace {
constexpr const char* kPanel = "SafeArea/DungeonPUI/Panel/";
}

void DungeonPUIBridge::Load(CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(PrefabPath, std::move(onComplete));
    } else if (onComplete) {
        onComplete(nullptr);
    }
}

DungeonPUIBridge* DungeonPUIBridge::Instantiate(platform::GameObject* parent,
                                                const std::shared_ptr<platform::Template>& rowTemplate,
                                                platform::RectTransform* parentRect) {
    return InstantiateRow<DungeonPUIBridge>(parent, rowTemplate, parentRect);
}

void DungeonPUIBridge::Setup(platform::RectTransform* parentRect) {
    using platform::UILayout;
    CustomPUIBridge::Setup(parentRect);
    platform::GameObject* ui = _ui.get();
    const std::string panel = kPanel;
    LayerCountText = UILayout::Find<platform::Text>(ui, panel + "Layer/CountText");
    BestRecord = UILayout::Find<platform::Text>(ui, panel + "BestRecord/CountText");
    BoldText::Add(LayerCountText.get());
    BoldText::Add(UILayout::Find<platform::Text>(ui, panel + "Layer/Text"));
    BoldText::Add(UILayout::Find<platform::Text>(ui, panel + "BestRecord/TitleText"));
    BoldText::Add(BestRecord.get());
    for (int i = 0; i < MasterDataUtil::DungeonColorCount; ++i)
        DungeonColor[static_cast<size_t>(i)] =
            UILayout::Find<platform::Image>(ui, panel + "DungeonColor/Color/" + std::to_string(i + 1));
    DungeonName = std::make_unique<TextSetComponent>(UILayout::FindRect(ui, panel + "DungeonName/TextSet"),
                                                     UILayout::Find<platform::Text>(ui, panel + "DungeonName/DungeonNameText"),
                                                     false);
    NewLabel = UILayout::FindRect(ui, panel + "NEW");
    Background = UILayout::Find<platform::Image>(ui, panel + "BG");
    if (!Background) return;
    _backColor = Background->color;
    auto* touch = Background->gameObject()->AddComponent<TouchObject>();
    touch->SetRaycastTarget(false);
    touch->SetParentRect(parentRect);
    platform::Ref<DungeonPUIBridge> self(this);
    auto call = [self](void (DungeonPUIBridge::*step)()) {
        return [self, step] {
            if (self) (self.get()->*step)();
        };
    };
    touch->SetEvents(call(&DungeonPUIBridge::Click), [] {});
    touch->SetEvents2(call(&DungeonPUIBridge::Darken), call(&DungeonPUIBridge::Restore),
                      call(&DungeonPUIBridge::Darken), call(&DungeonPUIBridge::Restore));
    _touch = touch;
}

void DungeonPUIBridge::SetColor(const std::array<platform::Color, MasterDataUtil::DungeonColorCount>& colors) {
    for (size_t i = 0; i < colors.size(); ++i)
        if (DungeonColor[i]) DungeonColor[i]->color = colors[i];
}

void DungeonPUIBridge::Click() {
    Restore();
    if (Action action = _onClick) action();
}

void DungeonPUIBridge::Darken() {
    if (Background) Background->color = platform::Color(_backColor.r / 2, _backColor.g / 2, _backColor.b / 2, 1);
}

void DungeonPUIBridge::Restore() {
    if (Background) Background->color = _backColor;
}
