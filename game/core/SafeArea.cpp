/*
 * Fits UI rectangles to the screen once, as they wake. One component turns the device's safe area
 * into anchors, and the two full-screen ones take their size from InitializeSystem, whose size and
 * scale must therefore be set earlier. Later screen changes are not followed unless a caller uses
 * Resize.
 */
#include "game/core/SafeArea.h"

#include <algorithm>

#include "game/core/InitializeSystem.h"

namespace SafeArea {

// The lookup is kept after the first success; the result is null when the transform is no
// RectTransform.
platform::RectTransform* SafeAreaAdjuster::PanelRectTrans() {
    if (!panelRectTrans) panelRectTrans = dynamic_cast<platform::RectTransform*>(transform());
    return panelRectTrans.get();
}

void SafeAreaAdjuster::Awake() {
    safeArea = platform::Screen::SafeArea();
    screenSize[0] = platform::Screen::Width();
    screenSize[1] = platform::Screen::Height();
    platform::RectTransform* rect = PanelRectTrans();
    if (rect == nullptr || screenSize[0] <= 0 || screenSize[1] <= 0) return;
    float w = static_cast<float>(screenSize[0]);
    float h = static_cast<float>(screenSize[1]);
    // Anchors are fractions, so pixels are divided by the screen size: a safe area from y 60 to
    // 2340 on a height of 2400 gives 0.025 and 0.975.
    rect->SetAnchorMin(platform::Vector2{safeArea.x / w, safeArea.y / h});
    rect->SetAnchorMax(platform::Vector2{(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h});
    if (isAutoScale) {
        // Read before the size delta below replaces the old one. At rate 0.95 a width of 1000 gets
        // a delta of 50, the share that the scaling takes away.
        platform::Vector2 size{rect->Width(), rect->Height()};
        float rate = std::clamp(safeArea.height / h, 0.0f, 1.0f);
        rect->SetLocalScale(platform::Vector3{rate, rate, 1});
        rect->SetSizeDelta(platform::Vector2{size.x - rate * size.x, size.y - rate * size.y});
    }
}

}  // namespace SafeArea

void FullScreenScale::Awake() {
    auto* rect = dynamic_cast<platform::RectTransform*>(transform());
    if (rect == nullptr) return;
    // The floor joins the factor without a jump, as 720 * 1.5 = 1080. Each axis is judged alone.
    float w = InitializeSystem::Width < 720.0f ? 1080.0f : InitializeSystem::Width * 1.5f;
    float h = InitializeSystem::Height < 1280.0f ? 1920.0f : InitializeSystem::Height * 1.5f;
    rect->SetSizeDelta(platform::Vector2{w, h});
}

void FullScreenToleSize::Awake() {
    auto* rect = dynamic_cast<platform::RectTransform*>(transform());
    if (rect == nullptr) return;
    float w = std::max(InitializeSystem::Width, 720.0f) * 1.02f / InitializeSystem::Scale;
    float h = std::max(InitializeSystem::Height, 1280.0f) * 1.02f / InitializeSystem::Scale;
    rect->SetSizeDelta(platform::Vector2{w, h});
}

// Starts from the layout size, so repeated calls do not add up. Only the height takes the factor,
// and the 2 % tolerance is left out.
void FullScreenToleSize::Resize(float scale) {
    auto* rect = dynamic_cast<platform::RectTransform*>(transform());
    if (rect == nullptr) return;
    float w = std::max(InitializeSystem::Width, 720.0f) / InitializeSystem::Scale;
    float h = std::max(InitializeSystem::Height, 1280.0f) * scale / InitializeSystem::Scale;
    rect->SetSizeDelta(platform::Vector2{w, h});
}

void BottomAdjuster::Awake() {
    auto* rect = dynamic_cast<platform::RectTransform*>(transform());
    if (rect == nullptr) return;
    platform::Vector3 p = rect->Position();
    rect->SetPosition(platform::Vector3{p.x, p.y + 15.0f, p.z});
}

PLATFORM_REGISTER_COMPONENT(SafeArea::SafeAreaAdjuster, "SafeArea.SafeAreaAdjuster") {
    type.Field("isAutoScale", &SafeArea::SafeAreaAdjuster::isAutoScale);
}
PLATFORM_REGISTER_COMPONENT(FullScreenScale, "FullScreenScale") {}
PLATFORM_REGISTER_COMPONENT(FullScreenToleSize, "FullScreenToleSize") {}
PLATFORM_REGISTER_COMPONENT(BottomAdjuster, "BottomAdjuster") {}
