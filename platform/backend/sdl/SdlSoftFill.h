#pragma once
// Triangle and rectangle fills written straight into a 32-bit surface, pixel
// for pixel as the software renderer fills them (its vertex rounding,
// coverage rule, colour interpolation and blending formulas), but a row span
// at a time: the renderer tests every pixel of a triangle's bounding box,
// divides four times per pixel for a shaded one and blends through a surface
// made per triangle, which made up most of a floor frame.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace platform {

class ForkJoin;

enum class SdlFillBlend { None, Blend, Mod };

struct SdlFillVertex {
    float x = 0.0f;
    float y = 0.0f;
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct SdlFillTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    // The part that may be written, ends exclusive.
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    int rShift = 0, gShift = 0, bShift = 0, aShift = 0;
    uint32_t aMask = 0;

    // The surface's pixels under its clip rectangle; false when its format is
    // not four bytes of 8-bit channels with green in the middle and alpha,
    // if any, on top (the layouts these fills are written for).
    bool From(SDL_Surface* surface);
    uint32_t Pack(int r, int g, int b, int a) const {
        return (static_cast<uint32_t>(r) << rShift) | (static_cast<uint32_t>(g) << gShift) |
               (static_cast<uint32_t>(b) << bShift) | ((static_cast<uint32_t>(a) << aShift) & aMask);
    }
};

// One triangle as SDL_RenderGeometry draws an untextured one.
void SdlFillTriangle(const SdlFillTarget& target, const SdlFillVertex& v0, const SdlFillVertex& v1,
                     const SdlFillVertex& v2, SdlFillBlend blend);

// The pixels painted so far by a run of triangles filled nearest first, a
// bit each (a 720 x 1280 picture takes 115 KB, which stays in cache).
class SdlFillCover {
public:
    // With `wideStores`, runs under the cover use the processor's masked
    // 64-byte stores where it has them (the same pixels as without).
    explicit SdlFillCover(bool wideStores = true);
    // Forgets the pixels of the rows [fromRow, height); the run's pixels lie
    // within width x height. Made anew (every row forgotten) when its rows
    // are of another width or fewer. Each row is kept apart, so runs on
    // disjoint rows may share one cover from several threads once it is of
    // the size (each resetting from its first row to its end).
    void Reset(int width, int height, int fromRow = 0);

private:
    friend struct SdlFillCoverRows;
    std::vector<uint64_t> _bits;
    // Per row: whether any of its bits may be set.
    std::vector<uint8_t> _marked;
    int _words = 0, _rows = 0;
    bool _wide = false;
};

// Triangles, three corner indices each, with the same pixels as
// SdlFillTriangle filling them one after another. Where a triangle replaces
// what lies under it (unblended, or blended at full alpha in every corner)
// the last one over a pixel decides it, so each run of such triangles is
// filled last first under `cover`, writing only pixels not yet painted: the
// floor of a world lies two or three deep, and its sky under all of it.
// Blended and multiplied triangles keep their place between the runs.
//
// Unblended rectangles (as SdlFillRect fills them) may lie among the
// triangles, each after the first `before` of them, `before` not going down
// from one to the next: they replace what lies under them too, so they join
// the runs (particles between a world's meshes).
//
// Such an entry may stand for a textured quad instead (`image` set, its
// box the rectangle's): blended, it keeps its place between the runs.
struct SdlFillImage;
struct SdlFillRectAt {
    size_t before = 0;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    const SdlFillImage* image = nullptr;
};
void SdlFillTriangles(const SdlFillTarget& target, const SdlFillVertex* corners, const int* indices,
                      size_t triangles, SdlFillBlend blend, SdlFillCover& cover, const SdlFillRectAt* rects = nullptr,
                      size_t rectCount = 0);
// SdlFillTriangles spread over a group's threads, with the same pixels
// whatever their number: the clip's rows are cut into bands, each filled by
// one thread with every triangle and rectangle over it, in their order and
// cut to its rows, under a cover of that thread's own. No two threads write
// the same pixel or cover row.
//
// Given `made`, the corners are made on the threads too, a stretch of them
// each, into `corners` before anything is filled; the triangles are sorted
// into bands by the rows of the given positions meanwhile. Blended corners
// that all come out opaque are then filled unblended, as SdlFillTriangles
// is handed opaque ones.
struct SdlFillCornerMaker {
    const float* positions = nullptr;  // x then y of each corner
    size_t count = 0;
    // Makes corners [from, to); true when every one is opaque.
    bool (*make)(void* context, size_t from, size_t to) = nullptr;
    void* context = nullptr;
};
class SdlFillBands {
public:
    void Fill(ForkJoin& group, const SdlFillTarget& target, const SdlFillVertex* corners, const int* indices,
              size_t triangles, SdlFillBlend blend, const SdlFillRectAt* rects = nullptr, size_t rectCount = 0,
              const SdlFillCornerMaker* made = nullptr);

private:
    // Scratch kept from batch to batch.
    std::vector<uint32_t> _spans;   // the strips of rows each triangle, then each rectangle, may touch
    std::vector<int> _counts;       // by share of the triangles and strip
    std::vector<int64_t> _weights;  // by strip
    struct Layout {
        int first, last;  // strips
        int64_t weight;
    };
    std::vector<Layout> _layout;     // the bands top to bottom
    std::vector<uint16_t> _bandOf;   // by strip
    std::vector<size_t> _places;     // by share and band: where its next triangle goes
    std::vector<size_t> _starts;     // by band, in triangles of _indices
    std::vector<int> _indices;       // the bands' triangles, three corners each
    std::vector<size_t> _rectsFrom;  // by share: its first rectangle
    std::vector<size_t> _rectBase, _rectPlaces;  // each rectangle's place in the lists of its bands
    std::vector<uint16_t> _order;    // bands in the order they are handed out
    std::vector<std::vector<SdlFillRectAt>> _bandRects;
    std::vector<SdlFillCover> _covers;  // by the group's slot
    std::vector<uint8_t> _opaque;       // by share: whether the corners it made are all opaque
};
// A quad of a texture blended through its alpha, as SDL_RenderGeometry
// draws its two triangles (corners 0, 1, 2 and 0, 2, 3) with the texture's
// own blending: each pixel takes the texel its centre falls on (never
// filtered), times the tint, weighted over 255 in every step (the
// renderer's generic per-pixel blit, whatever the layouts).
struct SdlFillImage {
    // Alpha in the top byte, then red, green, blue; rows `pitch` apart.
    const uint32_t* texels = nullptr;
    int width = 0, height = 0, pitch = 0;
    // Positions as the renderer takes them (corner 0 the texture's bottom
    // left, then clockwise), and each corner's texel as it places them.
    float x[4] = {}, y[4] = {};
    int u[4] = {}, v[4] = {};
    uint8_t r = 255, g = 255, b = 255, a = 255;

    // Sets the texels of the corners for the whole texture; false when the
    // quad lies too far out for the renderer's sums.
    bool Place();
};
void SdlFillImageQuad(const SdlFillTarget& target, const SdlFillImage& image);
// Whether that is the renderer's own drawing here.
bool SdlFillImageMatchesRenderer();
// Whether blended triangles come out as the renderer's own here: its blit
// picks a vector routine by processor, and each may round its own way.
// Worked out once by drawing a few both ways.
bool SdlFillBlendMatchesRenderer();
// A rectangle as SDL_RenderFillRectF draws it (None or Blend).
void SdlFillRect(const SdlFillTarget& target, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
                 uint8_t a, SdlFillBlend blend);

}  // namespace platform
