#pragma once
// Screen-space clipping of triangles by sprite masks, since the renderer has
// no stencil: masks are convex quads on screen; a piece "inside" is the part
// of a triangle under some mask, a piece "outside" the part under none.
#include <vector>

#include "platform/backend/sdl/SdlPainter.h"

namespace platform {

using SdlPolygon = std::vector<SdlPoint>;

class SdlMaskClip {
public:
    // Convex mask outlines in screen pixels, any winding.
    void SetMasks(std::vector<SdlPolygon> masks);
    bool Empty() const { return _masks.empty(); }
    // Convex pieces of the triangle that a renderer with that rule shows.
    std::vector<SdlPolygon> Inside(const SdlPolygon& triangle) const;
    std::vector<SdlPolygon> Outside(const SdlPolygon& triangle) const;

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<SdlPolygon> _masks;
    std::vector<Box> _boxes;
};

}  // namespace platform
