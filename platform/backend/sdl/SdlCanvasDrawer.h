#pragma once
// Draws the UI: canvases by sorting layer and order (a nested canvas that
// overrides sorting is a layer of its own), inside a canvas in sibling order,
// from the widgets' state: images (sprite, sliced, tint, missing art as a
// labelled shape), texts with their shadow and outline, masks as clips,
// canvas-group alpha. UI world space is screen pixels, origin lower-left.
#include <vector>

#include "platform/backend/sdl/SdlPainter.h"

namespace platform {

class Canvas;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class SdlTextureCache;
class Text;

class SdlCanvasDrawer {
public:
    SdlCanvasDrawer(SdlPainter& painter, SdlTextureCache& textures)
        : _painter(painter), _textures(textures) {}

    // `renderHeight` flips the UI's y axis into the renderer's.
    void DrawAll(float renderHeight);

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
    void CollectLayers(GameObject* object, std::vector<Layer>& layers, int& sequence);
    void DrawLayer(const Layer& layer);
    void DrawObject(GameObject* object, bool isLayerRoot);
    void DrawImage(Image& image, const SdlQuad& quad, float unitsToPixels);
    void DrawRawImage(RawImage& image, const SdlQuad& quad);
    void DrawText(Text& text, const SdlQuad& quad, float unitsToPixels);
    SdlQuad QuadOf(const RectTransform& rect) const;

    SdlPainter& _painter;
    SdlTextureCache& _textures;
    float _renderHeight = 0.0f;
};

}  // namespace platform
