#pragma once
// Draws the UI: canvases by sorting layer and order (a nested canvas that
// overrides sorting is a layer of its own), inside a canvas in sibling order,
// from the widgets' state: images (sprite, sliced, tint, missing art as a
// labelled shape), texts with their shadow and outline, masks as clips,
// canvas-group alpha. UI world space is screen pixels, origin lower-left.
#include <vector>

#include "platform/backend/sdl/SdlPainter.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class SdlTextureCache;
class Shadow;
class Text;

class SdlCanvasDrawer {
public:
    SdlCanvasDrawer(SdlPainter& painter, SdlTextureCache& textures)
        : _painter(painter), _textures(textures) {}

    // Lays the canvases out and finds this frame's layers in drawing order,
    // and the highest one painting an opaque picture over the whole output:
    // what lies below it cannot show. True when that also hides the world
    // (no camera's image is taken this frame, which a layer above might show).
    bool Prepare(float renderWidth, float renderHeight);
    // The layers Prepare found, from the covering one up (every one when
    // `everything`, for comparing pictures). Its y axis is flipped into the
    // renderer's.
    void DrawAll(bool everything = false);
    // The canvas of each layer Prepare found, in drawing order.
    std::vector<Canvas*> LayerCanvases() const;

private:
    struct Layer {
        Canvas* canvas;
        // Canvases placed in front of a camera belong to the camera's picture:
        // every screen overlay draws above them.
        bool overlay;
        int sortingLayer;
        int sortingOrder;
        int sequence;
    };
    void CollectLayers();
    bool Covers(const Layer& layer);
    // Starts _groups with the enabled canvas groups above the layer's root.
    void GroupsAbove(const Layer& layer);
    void DrawLayer(const Layer& layer);
    // An object on the path of a walk down a layer: its rectangle as its
    // layout gives it, worked out from its parent's handed down (not again
    // from the top for each object), and whether its layout was brought up
    // to date this walk. As GetWorldCorners does, that is done only for what
    // is drawn (or tried as a cover) and every rectangle above it, the top first.
    struct Placed {
        const RectTransform* rect;  // null for an object that is no rectangle
        Rect own;                   // zero-sized then, as ParentRect gives it
        Placed* up;                 // null at the layer's root
        bool refreshed;
    };
    static void Refresh(Placed& placed);
    // QuadOf the object's rectangle, its layout brought up to date first.
    SdlQuad QuadOf(Placed& placed) const;
    // The walks below a layer's root (whose parent is given as null).
    bool CoversFrom(GameObject* object, Placed* parent);
    bool CoveringImage(Image& image, Placed& placed);
    void DrawObject(GameObject* object, Placed* parent);
    void DrawImage(Image& image, const SdlQuad& quad, float unitsToPixels);
    void DrawRawImage(RawImage& image, const SdlQuad& quad);
    void DrawText(Text& text, const SdlQuad& quad, float unitsToPixels);
    // CanvasGroup::AlphaAt of the object being drawn, from the groups met on
    // the way down: multiplied in the same order, so the same float.
    float GroupAlpha() const;
    SdlQuad QuadOf(const RectTransform& rect) const;

    SdlPainter& _painter;
    SdlTextureCache& _textures;
    float _renderWidth = 0.0f;
    float _renderHeight = 0.0f;
    std::vector<Layer> _layers;
    // The first layer drawn: the covering one, else 0.
    size_t _first = 0;
    // Alphas of the enabled canvas groups from the top of the tree down to
    // the object being drawn; read from the back, each object's own in the
    // order of its components.
    std::vector<float> _groups;
    // The shadow and outline effects of the object being drawn.
    std::vector<Shadow*> _effects;
    // The memory a walk over the layers reads of each object (the object,
    // its component and child lists, its components, its transform), in the
    // order met. The world's drawing between two frames' walks leaves none
    // of it in the near caches, and a walk reads each piece only through the
    // one before; while the tree stands still it meets them in the last
    // frame's order, so what that frame met a few objects on is asked for early.
    class Walk {
    public:
        void Start();
        void Meet(const GameObject& object);

    private:
        std::vector<const void*> _met, _meeting;
        size_t _asked = 0;
    };
    Walk _coverWalk, _drawWalk;
};

}  // namespace platform
