/*
 * Sizes root canvases to the screen and sorts canvases into tree order. Constructor and destructor
 * maintain a static list, which UpdateAllCanvases walks to lay out the canvases on active objects;
 * Awake and OnEnable lay out at once as well. UpdateLayout takes its scale from a CanvasScaler on
 * the same object and leaves nested canvases alone.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/asset/ComponentRegistry.h"
#include "platform/device/Screen.h"
#include "platform/object/World.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Blends the two screen-to-reference ratios as logarithms, so that double the width and half the
// height cancel out at a match of 0.5. For a 1440 by 1280 screen and a 720 by 1280 reference, logW
// is 1 and logH is 0; a match of 0.5 then gives 2 to the power 0.5, about 1.41.
float CanvasScaler::EffectiveScale(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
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
    // Overwritten at each canvas met on the way up, so the topmost one wins, not the nearest.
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
    // In ConstantPixelSize mode scaleFactor arrives unchecked, and a zero would reach the
    // divisions below.
    if (scale <= 0) scale = 1.0f;
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    rect->SetAnchorMin(Vector2{0, 0});
    rect->SetAnchorMax(Vector2{0, 0});
    rect->SetPivot(Vector2{0.5f, 0.5f});
    // Size times scale gives the screen again: 1440 pixels at scale 2 make a rectangle 720 units
    // wide.
    rect->SetSizeDelta(Vector2{w / scale, h / scale});
    rect->SetLocalRotation(Quaternion::Identity());
    rect->SetLocalScale(Vector3{scale, scale, scale});
    // World space of the UI is screen pixels: the canvas centre is the screen centre.
    rect->SetPosition(Vector3{w * 0.5f, h * 0.5f, 0});
}

namespace {
// Every canvas that exists, in creation order.
std::vector<Canvas*>& Canvases() {
    // Built on first use, so the list is ready for a canvas constructed at any point of static
    // initialisation.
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

// Gives each canvas the path of indices leading to its object and compares the paths element by
// element. A canvas at {1, 0} comes after one at {1}, since a prefix sorts first, and before those
// at {1, 2} and {2}.
void Canvas::SortInTreeOrder(std::vector<Canvas*>& canvases) {
    // By the paths of sibling indices from the root down, the root's place
    // among the world's roots first.
    struct Found {
        Canvas* canvas;
        GameObject* root;
        std::vector<int> path;  // from the object up, then reversed
    };
    std::vector<Found> found;
    std::vector<GameObject*> roots;
    for (Canvas* canvas : canvases) {
        Found f{canvas, canvas->gameObject(), {}};
        if (f.root == nullptr) continue;
        // Climbs to the parentless ancestor, which stays in f.root, and notes the sibling index at
        // each step. The root's own index is added later from the world's list.
        for (; f.root->Parent() != nullptr; f.root = f.root->Parent()) f.path.push_back(f.root->SiblingIndex());
        if (std::find(roots.begin(), roots.end(), f.root) == roots.end()) roots.push_back(f.root);
        found.push_back(std::move(f));
    }
    canvases.clear();
    if (found.empty()) return;
    // The roots holding canvases are few: one pass over the world's roots places them.
    std::vector<int> rootIndex(roots.size(), -1);
    const std::vector<GameObject*> worldRoots = World::Roots();
    for (size_t i = 0; i < worldRoots.size(); ++i)
        for (size_t r = 0; r < roots.size(); ++r)
            if (worldRoots[i] == roots[r]) rootIndex[r] = static_cast<int>(i);
    for (auto& f : found) {
        const int at = rootIndex[static_cast<size_t>(std::find(roots.begin(), roots.end(), f.root) - roots.begin())];
        // Pushed last, the root's index becomes the front after the reverse. A root that is not
        // among the world's roots still has -1 there, by which the removal below finds its
        // canvases.
        f.path.push_back(at);
        std::reverse(f.path.begin(), f.path.end());
    }
    found.erase(std::remove_if(found.begin(), found.end(), [](const Found& f) { return f.path.front() < 0; }),
                found.end());
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
    for (const Found& f : found) canvases.push_back(f.canvas);
}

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
