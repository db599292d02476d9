#pragma once
// Screen-space clipping of triangles by sprite masks, since the renderer has
// no stencil: masks are convex quads on screen; a piece "inside" is the part
// of a triangle under some mask, a piece "outside" the part under none.
#include <cstddef>
#include <vector>

#include "platform/backend/sdl/SdlPainter.h"

namespace platform {

using SdlPolygon = std::vector<SdlPoint>;

// Convex pieces, their corners one piece after another.
struct SdlPieces {
    std::vector<SdlPoint> points;
    std::vector<size_t> sizes;
    void Clear() {
        points.clear();
        sizes.clear();
    }
    void Add(const SdlPoint* corners, size_t count) {
        points.insert(points.end(), corners, corners + count);
        sizes.push_back(count);
    }
};

class SdlMaskClip {
public:
    // Convex mask outlines in screen pixels, any winding.
    void SetMasks(std::vector<SdlPolygon> masks);
    bool Empty() const { return _masks.empty(); }
    // The triangles Inside is about to clip, a mesh's or a sprite's, have
    // their corners among these: it then tries only the masks meeting their
    // box, and takes a triangle whole under a mask that holds all of the box
    // (with room for the rounding of its own test), for the same pieces.
    // A triangle reaching out of the box is clipped by every mask.
    void Focus(const SdlPoint* corners, size_t count);
    // The convex pieces of the triangle (three corners) that a renderer with
    // that rule shows, good until the next call. Called for every masked
    // triangle of every frame, so it works in buffers kept between calls.
    // When the pieces `replace` what lies under them (opaque), a whole
    // triangle under a second mask adds nothing and is given once.
    const SdlPieces& Inside(const SdlPoint* triangle, bool replace = false);
    const SdlPieces& Outside(const SdlPoint* triangle);

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    // A mask to try, and whether it holds every triangle tried.
    struct Candidate {
        size_t mask;
        bool holds;
    };
    std::vector<SdlPolygon> _masks;
    std::vector<Box> _boxes;
    // Every mask, and those meeting the focus box.
    std::vector<Candidate> _every, _focused;
    Box _focus{0.0f, 0.0f, -1.0f, -1.0f};
    // Cuts _piece to the left of a -> b; false when all of it lies there
    // (and it stays as it is).
    bool Cut(const SdlPoint& a, const SdlPoint& b);
    // Scratch of the clipping.
    std::vector<SdlPoint> _piece, _clipped, _beyond;
    std::vector<float> _sides;
    SdlPieces _from, _to, _pieces;
};

}  // namespace platform
