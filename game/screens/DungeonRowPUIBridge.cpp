/*
 * Sets up a dungeon row and handles its touches. LoadRow fetches the template, and SetupRow finds
 * the parts and puts a TouchObject on the background, whose events lead to Click, Darken and
 * Restore. These share _backColor, which SetupRow records.
 */
#include "game/screens/DungeonRowPUIBridge.h"

#include "game/core/BoldText.h"
#include "game/core/TouchObject.h"
#include "platform/ui/UILayout.h"

void DungeonRowPUIBridge::LoadRow(const char* path, CustomResourceSystem::OnLoadComplete<platform::Template> onComplete) {
    if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
        loader->Load<platform::Template>(path, std::move(onComplete));
    } else if (onComplete) {
        // Without a loader the callback still runs, with null, so the caller is not left waiting.
        onComplete(nullptr);
    }
}

void DungeonRowPUIBridge::SetupRow(platform::RectTransform* parentRect, const std::string& panel) {
    using platform::UILayout;
    CustomPUIBridge::Setup(parentRect);
    platform::GameObject* ui = _ui.get();
    LayerCountText = UILayout::Find<platform::Text>(ui, panel + "Layer/CountText");
    BestRecord = UILayout::Find<platform::Text>(ui, panel + "BestRecord/CountText");
    BoldText::Add(LayerCountText.get());
    BoldText::Add(UILayout::Find<platform::Text>(ui, panel + "Layer/Text"));
    BoldText::Add(UILayout::Find<platform::Text>(ui, panel + "BestRecord/TitleText"));
    BoldText::Add(BestRecord.get());
    // The chips' nodes are numbered from 1, so index 0 is "Color/1".
    for (int i = 0; i < MasterDataUtil::DungeonColorCount; ++i)
        DungeonColor[static_cast<size_t>(i)] =
            UILayout::Find<platform::Image>(ui, panel + "DungeonColor/Color/" + std::to_string(i + 1));
    DungeonName = std::make_unique<TextSetComponent>(UILayout::FindRect(ui, panel + "DungeonName/TextSet"),
                                                     UILayout::Find<platform::Text>(ui, panel + "DungeonName/DungeonNameText"),
                                                     false);
    NewLabel = UILayout::FindRect(ui, panel + "NEW");
    Background = UILayout::Find<platform::Image>(ui, panel + "BG");
    // Without a background the row can still show its texts, but it takes no touches.
    if (!Background) return;
    // Recorded before the touch events are attached, so it can never be the darkened colour.
    _backColor = Background->color;
    auto* touch = Background->gameObject()->AddComponent<TouchObject>();
    touch->SetRaycastTarget(false);
    touch->SetParentRect(parentRect);
    // The events hold a Ref and test it, so one that arrives after the row is gone does nothing.
    platform::Ref<DungeonRowPUIBridge> self(this);
    auto call = [self](void (DungeonRowPUIBridge::*step)()) {
        return [self, step] {
            if (self) (self.get()->*step)();
        };
    };
    // A long press does nothing.
    touch->SetEvents(call(&DungeonRowPUIBridge::Click), [] {});
    touch->SetEvents2(call(&DungeonRowPUIBridge::Darken), call(&DungeonRowPUIBridge::Restore),
                      call(&DungeonRowPUIBridge::Darken), call(&DungeonRowPUIBridge::Restore));
    _touch = touch;
}

void DungeonRowPUIBridge::SetColor(const std::array<platform::Color, MasterDataUtil::DungeonColorCount>& colors) {
    for (size_t i = 0; i < colors.size(); ++i)
        if (DungeonColor[i]) DungeonColor[i]->color = colors[i];
}

void DungeonRowPUIBridge::Click() {
    Restore();
    // Runs a copy, so the action may replace the row's event, or remove the row, without
    // destroying the function being run.
    if (Action action = _onClick) action();
}

void DungeonRowPUIBridge::Darken() {
    // Halves the recorded colour and not the current one, so a second call darkens no further: 0.8
    // gives 0.4 both times. Alpha becomes 1 until Restore.
    if (Background) Background->color = platform::Color(_backColor.r / 2, _backColor.g / 2, _backColor.b / 2, 1);
}

void DungeonRowPUIBridge::Restore() {
    if (Background) Background->color = _backColor;
}
