#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/asset/ComponentRegistry.h"
#include "platform/device/Screen.h"
#include "platform/object/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float CanvasScaler::EffectiveScale(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    float logW = std::log2(screenWidth / referenceResolution.x);
    float logH = std::log2(screenHeight / referenceResolution.y);
    float blend = logW + (logH - logW) * matchWidthOrHeight;
    return std::pow(2.0f, blend);
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = gameObject()->Parent(); o != nullptr; o = o->Parent())
        if (o->GetComponent<Canvas>() != nullptr) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject()->Parent(); o != nullptr; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    if (scaler == nullptr) return 1.0f;
    return scaler->EffectiveScale(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (rect == nullptr) return;
    float scale = ScaleFactor();
    if (scale <= 0) scale = 1.0f;
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    rect->SetAnchorMin(Vector2{0, 0});
    rect->SetAnchorMax(Vector2{0, 0});
    rect->SetPivot(Vector2{0.5f, 0.5f});
    rect->SetSizeDelta(Vector2{w / scale, h / scale});
    rect->SetLocalRotation(Quaternion::Identity());
    rect->SetLocalScale(Vector3{scale, scale, scale});
    // World space of the UI is screen pixels: the canvas centre is the screen centre.
    rect->SetPosition(Vector3{w * 0.5f, h * 0.5f, 0});
}

namespace {
// Every canvas that exists, in creation order.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::Canvas() { Canvases().push_back(this); }

Canvas::~Canvas() {
    auto& all = Canvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Canvas*>& Canvas::All() { return Canvases(); }

void Canvas::UpdateAllCanvases() {
    for (Canvas* c : Canvases())
        if (c->gameObject() != nullptr && c->gameObject()->ActiveInHierarchy()) c->UpdateLayout();
}

void Canvas::Awake() { UpdateLayout(); }
void Canvas::OnEnable() { UpdateLayout(); }

}  // namespace platform

PLATFORM_REGISTER_COMPONENT(platform::CanvasScaler, "CanvasScaler") {
    type.Field("uiScaleMode", &platform::CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &platform::CanvasScaler::scaleFactor)
        .Field("referenceResolution", &platform::CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &platform::CanvasScaler::matchWidthOrHeight);
}

PLATFORM_REGISTER_COMPONENT(platform::Canvas, "Canvas") {
    type.Field("renderMode", &platform::Canvas::renderMode)
        .Field("sortingOrder", &platform::Canvas::sortingOrder)
        .Field("overrideSorting", &platform::Canvas::overrideSorting)
        .Field("sortingLayerName", &platform::Canvas::sortingLayerName)
        .Field("planeDistance", &platform::Canvas::planeDistance);
}
