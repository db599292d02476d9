#pragma once
// Unscaled copies of blended textures written straight into the window's
// pixels, pixel for pixel as the software renderer blits them, but with the
// picture's fully see-through and fully opaque stretches found once: the
// renderer's blit of a 32-bit texture with its own alpha runs a generic
// per-pixel loop, which made HUD sprites and texts cost as much as a whole
// screen of fills.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl/SdlSoftFill.h"

namespace platform {

// A texture's pixels kept beside the renderer's copy.
class SdlBlitSource {
public:
    // The renderer blits a texture without colour or alpha modulation by a
    // routine chosen by its channel order, each rounding its own way: one for
    // textures stored alpha, red, green, blue from the top byte down, one for
    // those stored alpha, blue, green, red. Modulated copies share one.
    enum class Order { Argb, Abgr };

    SdlBlitSource() = default;
    // `pixels` rows of 32-bit values in the texture's own layout, top row first.
    SdlBlitSource(const uint32_t* pixels, int width, int height, int pitchPixels, Order order);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Order GetOrder() const { return _order; }

    // Stretches of a row that are all see-through, all opaque or mixed.
    enum class Kind : uint8_t { Clear, Opaque, Mixed };
    struct Run {
        int x0, x1;  // end exclusive
        Kind kind;
    };
    const Run* RowBegin(int y) const { return _runs.data() + _rowStart[static_cast<size_t>(y)]; }
    const Run* RowEnd(int y) const { return _runs.data() + _rowStart[static_cast<size_t>(y) + 1]; }
    // Alpha in the top byte, then red, green, blue.
    const uint32_t* Row(int y) const { return _argb.data() + static_cast<size_t>(y) * static_cast<size_t>(_width); }

private:
    std::vector<uint32_t> _argb;
    std::vector<Run> _runs;
    std::vector<uint32_t> _rowStart;
    int _width = 0;
    int _height = 0;
    Order _order = Order::Argb;
};

// The part (srcX, srcY, srcW, srcH) of the source, inside it, stretched to
// dstW by dstH as the renderer stretches a smoothly scaled copy before
// blending it: blitted unscaled by SdlBlitBlend it is the renderer's scaled copy, once
// SdlStretchMatchesRenderer says so. Null when it cannot be made.
std::unique_ptr<SdlBlitSource> SdlStretchSmooth(const SdlBlitSource& source, int srcX, int srcY, int srcW, int srcH,
                                                int dstW, int dstH);
// Whether that holds here: worked out once by scaled copies up and down,
// of both channel orders, plain, faded and tinted.
bool SdlStretchMatchesRenderer();

// The part (srcX, srcY, w, h) of the source copied to (dstX, dstY) of the
// target, cut by the target's clip and the source's edges, blended as
// SDL_RenderCopy blends it with the texture's colour and alpha modulation.
// Writes red, green and blue: the target must be a four-byte layout without
// alpha, red in the third byte (the window's).
void SdlBlitBlend(const SdlFillTarget& target, const SdlBlitSource& source, int srcX, int srcY, int w, int h,
                  int dstX, int dstY, uint8_t modR, uint8_t modG, uint8_t modB, uint8_t modA);
// A rectangle of one colour blended over the target the way the renderer
// does it: `Fill` as its blended rectangle fill (colour and target each
// weighted over 255), `Copy` as its copy of an opaque texture faded by an
// alpha (the difference weighted over 256). Ends exclusive, cut by the clip;
// the same targets as SdlBlitBlend.
enum class SdlRectBlend { Fill, Copy };
void SdlBlendRect(const SdlFillTarget& target, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b,
                  uint8_t a, SdlRectBlend blend);
// The blits and rectangle fills of a stretch of drawing kept in their order,
// to be written together over the target's rows in bands on a group's
// threads. Every one makes a pixel from that pixel and its own inputs alone,
// so a band playing them all cut to its rows gives those rows the pixels of
// playing them whole: the same picture for any number of threads.
class SdlBlitList {
public:
    // Each is kept with the target's clip at the time; every one of a list
    // writes the same pixels (the first one's). The source must stay until
    // the list is played.
    void Blit(const SdlFillTarget& target, const SdlBlitSource& source, int srcX, int srcY, int w, int h, int dstX,
              int dstY, uint8_t modR, uint8_t modG, uint8_t modB, uint8_t modA);
    void BlendRect(const SdlFillTarget& target, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b,
                   uint8_t a, SdlRectBlend blend);
    // As SdlFillRect.
    void FillRect(const SdlFillTarget& target, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
                  uint8_t a, SdlFillBlend blend);
    bool Empty() const { return _ops.empty(); }
    // Whether `target` writes the pixels the kept ones write (or none is kept).
    bool Writes(const SdlFillTarget& target) const;
    // Writes what is kept, in bands over the group's threads when there is
    // enough of it (on the caller alone without a group), and empties the
    // list; true when it took the threads.
    bool Play(ForkJoin* group);

private:
    enum class Kind : uint8_t { Blit, BlendRect, FillRect };
    struct Op {
        Kind kind;
        SdlRectBlend rectBlend;
        SdlFillBlend fillBlend;
        uint8_t r, g, b, a;
        int clipX0, clipY0, clipX1, clipY1;
        // The rows it may write and the pixels a row, to weigh the bands.
        int rowFrom, rowTo, width;
        const SdlBlitSource* source;
        int srcX, srcY, w, h, dstX, dstY;  // a blit's
        int x0, y0, x1, y1;                // a blended rectangle's
        float x, y, fw, fh;                // a fill's
    };
    Op& Add(const SdlFillTarget& target, Kind kind);
    void PlayRows(int rowFrom, int rowTo) const;

    SdlFillTarget _target;
    std::vector<Op> _ops;
    // Scratch of Play: the work ending at each row, and the bands' first rows.
    std::vector<int64_t> _work;
    std::vector<int> _bandStarts;
};
// Whether the target is one SdlBlitBlend writes.
bool SdlBlitTargetFits(const SdlFillTarget& target);
// Whether blits come out as the renderer's own here (its routines depend on
// the processor): worked out once by blitting a few both ways.
bool SdlBlitMatchesRenderer();

}  // namespace platform
