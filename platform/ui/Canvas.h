#pragma once
// A canvas lays its rectangle over the whole screen (divided by its scale
// factor) and is the unit of drawing order: root canvases draw by sorting
// order, and a nested canvas that overrides sorting starts a layer of its own.
// A canvas placed in front of a camera is laid out like a screen overlay; the
// camera and plane distance only matter to drawing.
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector2.h"

namespace platform {

class Camera;
class RectTransform;

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{720.0f, 1280.0f};
    // 0 follows the width, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0.0f;

    // Layout units to pixels for a screen of that size.
    float EffectiveScale(float screenWidth, float screenHeight) const;
};

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    float planeDistance = 100.0f;
    // The camera a ScreenSpaceCamera canvas is drawn in front of.
    Ref<Camera> worldCamera;

    Canvas();
    ~Canvas() override;

    // No canvas above it.
    bool IsRootCanvas() const;
    // The root canvas this one belongs to (itself for a root).
    Canvas* RootCanvas();
    float ScaleFactor() const;
    // Sizes a root canvas to the screen; nested canvases follow their parents.
    void UpdateLayout();

    // Lays out every root canvas on an active object; the event system and
    // drawing call it each frame, so it visits the canvases alone.
    static void UpdateAllCanvases();
    // Every canvas that exists, in creation order (active or not).
    static const std::vector<Canvas*>& All();
    // The canvases given, in the order a walk down from the world's roots
    // (children in sibling order) meets their objects, without walking the
    // world; those whose objects lie outside the world's roots are left out.
    static void SortInTreeOrder(std::vector<Canvas*>& canvases);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace platform
