#pragma once
// Drawing primitives of the desktop back end, in render pixels with a top-left
// origin: textured or plain quads through SDL_RenderGeometry (so rotated and
// scaled rectangles draw exactly), nine-slice images, texts placed in a box,
// the labelled placeholder of missing art, and a stack of clip rectangles.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_render.h>

#include "platform/backend/sdl/SdlSoftBlit.h"
#include "platform/backend/sdl/SdlSoftFill.h"
#include "platform/backend/sdl/SdlTextDrawer.h"
#include "platform/device/ForkJoin.h"
#include "platform/math/Color.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace platform {

struct SdlPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A rectangle as four corners, in the order bottom-left, top-left, top-right,
// bottom-right of the rectangle's own frame (its y axis up, as in layouts).
using SdlQuad = std::array<SdlPoint, 4>;

// Texture coordinates 0..1, v down.
struct SdlUv {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// Border widths in texture pixels, as sliced sprites give them.
struct SdlBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

enum class SdlTextVAlign { Top, Middle, Bottom };

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, SdlTextDrawer& text);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    SdlTextDrawer& Text() { return _text; }

    void FillQuad(const SdlQuad& quad, const Color& color);
    // Many fills, drawn as FillQuad draws each (small upright ones cheaper).
    void FillQuads(const std::vector<SdlQuad>& quads, const std::vector<Color>& colors);
    // `pixels`, when given, are the texture's own: an unscaled upright copy
    // is then blended straight into the window's pixels (the same pixels).
    void DrawQuad(const SdlQuad& quad, SDL_Texture* texture, const SdlUv& uv, const Color& tint,
                  const SdlBlitSource* pixels = nullptr);
    // Nine-slice: borders keep their size (in texture pixels times
    // `pixelsPerTexel`), the middle stretches; borders shrink together when the
    // quad is smaller than they are.
    void DrawSliced(const SdlQuad& quad, SDL_Texture* texture, int textureWidth, int textureHeight,
                    const SdlBorder& border, float pixelsPerTexel, const Color& tint,
                    const SdlBlitSource* pixels = nullptr);
    // Triangles with per-vertex colour, for world meshes.
    void DrawTriangles(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                       const std::vector<int>& indices);
    // An upright fill among triangles, after the first `before` of them;
    // or, given a texture, a quad of it as DrawQuad draws it without its
    // pixels (which, given too, let the fill draw it where it can).
    struct QuadAt {
        size_t before = 0;
        SdlQuad quad;
        Color color;
        SDL_Texture* texture = nullptr;
        const SdlBlitSource* pixels = nullptr;
    };
    // The triangles with fills among them (`before` not going down from one
    // to the next), the pixels of DrawTriangles and FillQuads taking turns;
    // opaque fills join the triangles' runs.
    void DrawTriangles(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                       const std::vector<int>& indices, const std::vector<QuadAt>& quads);
    // A corner as the triangle calls make it of a point and its colour.
    static SdlFillVertex Corner(const SdlPoint& position, const Color& color);
    // The triangles of corners made by Corner (`opaque` when every one of
    // them is), with fills among them, as DrawTriangles draws them.
    void DrawCorners(std::span<const SdlFillVertex> corners, bool opaque, std::span<const int> indices,
                     const std::vector<QuadAt>& quads);
    // Triangles that multiply what is drawn under them by their colour.
    void MultiplyTriangles(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                           const std::vector<int>& indices);

    // A text laid out for a box given by its quad; `pixelsPerUnit` turns the
    // box's layout units into pixels. Draws nothing for an empty text or when
    // no font is available.
    void DrawText(const SdlQuad& box, const std::vector<TextRun>& runs, SdlTextStyle style,
                  SdlTextHAlign hAlign, SdlTextVAlign vAlign, float alpha);

    // Art we do not have: the shape in its colour, a darker frame and the
    // asset's short name, so the screen stays legible.
    void DrawPlaceholder(const SdlQuad& quad, const Color& color, std::string_view assetPath);
    // Every stand-in drawn since the last reset, by asset path, so tests can
    // forbid them; drawers of other stand-ins (missing models) note theirs.
    void NotePlaceholder(std::string_view assetPath) { _placeholders.emplace_back(assetPath); }
    const std::vector<std::string>& Placeholders() const { return _placeholders; }
    void ResetPlaceholders() { _placeholders.clear(); }
    // "Sprite/UI/title_logo" -> "title_logo".
    static std::string ShortName(std::string_view assetPath);

    // Axis-aligned clipping in render pixels; nested clips intersect.
    void PushClip(float left, float top, float right, float bottom);
    void PopClip();
    bool ClipIsEmpty() const;

    static float Width(const SdlQuad& q);
    static float Height(const SdlQuad& q);

    // The drawing's worker group (made at first use), for other per-frame
    // work that splits into independent pieces.
    ForkJoin& FillThreads();

    // Between these the painter's own copies and fills into the window are
    // kept, and written together in row bands on the worker group at
    // EndBatch or before anything else is drawn: the same picture, with many
    // small blends (a HUD's) spread over the threads.
    void BeginBatch();
    void EndBatch();

private:
    void ApplyClip();
    // A see-through upright fill through a texture of its colour: the software
    // renderer blends a fill pixel by pixel in plain C, but copies an opaque
    // texture with an alpha by its vectorised blitter, several times faster
    // over a whole screen (fades, overlay bars). False when that path does
    // not apply; the caller then fills.
    bool BlendSolid(const SDL_Rect& dst, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    // The software renderer's own pixels, to fill spans into directly (what
    // it has queued drawn first); false when it is another renderer, draws
    // into a texture or scales.
    bool DirectTarget(SdlFillTarget& target);
    // An unscaled copy of `src` to `dst` (as the renderer cuts it to whole
    // pixels) by SdlBlitBlend; false when that does not apply.
    bool BlitDirect(SDL_Texture* texture, const SdlBlitSource& pixels, const SDL_Rect& src, const SDL_FRect& dst,
                    const SDL_Color& tint);
    // The same for a copy scaled from `cut` (the source rectangle `src`
    // within the texture) to `to`, the target cut to whole pixels.
    bool BlitScaledDirect(SDL_Texture* texture, const SdlBlitSource& pixels, const SDL_Rect& src, const SDL_Rect& cut,
                          const SDL_Rect& to, const SDL_Color& tint);
    // The part of the pixels stretched to w by h (SdlStretchSmooth), made
    // once while it is drawn frame after frame; null when it cannot be made.
    const SdlBlitSource* Stretched(const SdlBlitSource& pixels, const SDL_Rect& part, int w, int h);
    // Drops the stretches not used in this turn or the last (a batch, or an
    // unbatched copy): none is then waiting in a batch.
    void ForgetStretches();
    // A fill as SDL_RenderFillRectF draws it, into the target (kept while batching).
    void FillRect(const SdlFillTarget& target, const SDL_FRect& dst, const SDL_Color& c);
    void BlendRect(const SdlFillTarget& target, int x0, int y0, int x1, int y1, const SDL_Color& c,
                   SdlRectBlend blend);
    // Writes what a batch kept so far, before the renderer draws.
    void Land();
    void RenderTriangles(SDL_BlendMode mode, const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                         const std::vector<int>& indices, const std::vector<QuadAt>& quads);
    // RenderTriangles once the corners are made.
    void RenderCorners(SDL_BlendMode mode, std::span<const SdlFillVertex> corners, bool opaque,
                       std::span<const int> indices, const std::vector<QuadAt>& quads);
    // The textured quad as the fill draws it among triangles, where DrawQuad
    // would hand it to the renderer's triangles and the fill is theirs.
    bool FillsImage(const QuadAt& at, const SDL_Color& tint, SdlFillImage& image) const;
    // A large blended batch whose fills all join its runs, filled in bands
    // with its corners made on the threads; false when it is not one.
    bool FillBandedAsMade(const std::vector<SdlPoint>& positions, const std::vector<Color>& colors,
                          const std::vector<int>& indices, const std::vector<QuadAt>& quads);

    struct SolidTexture {
        unsigned char r, g, b;
        int width, height;
        SDL_Texture* texture;
    };

    SDL_Renderer* _renderer;
    SdlTextDrawer& _text;
    struct Clip {
        int x, y, w, h;
    };
    std::vector<Clip> _clips;
    bool _softwareRenderer = false;
    std::vector<SolidTexture> _solids;  // most recently used last
    std::vector<std::string> _placeholders;
    std::vector<SDL_Vertex> _vertices;  // scratch of RenderTriangles
    std::vector<SdlFillVertex> _corners;
    std::vector<SdlFillRectAt> _rects;  // scratch of RenderTriangles
    std::vector<SdlFillImage> _images;  // the textured ones among them
    std::vector<SdlQuad> _oneQuad;
    std::vector<Color> _oneColor;
    // The pixels a run of opaque triangles has painted, kept to spare its allocation.
    SdlFillCover _cover;
    // Batches of at least this many triangles and fills are filled in bands
    // on several threads; below it the threads' start costs more than they save.
    static constexpr size_t kBandedFrom = 512;
    std::unique_ptr<ForkJoin> _fillThreads;
    SdlFillBands _bands;
    bool _batching = false;
    SdlBlitList _kept;
    bool _threadsPlayed = false;  // by the batch
    struct Stretch {
        const SdlBlitSource* source;
        SDL_Rect part;
        int width, height;
        std::vector<uint32_t> seen;  // the part's pixels it was made from
        std::unique_ptr<SdlBlitSource> picture;
        uint64_t used;  // the turn
    };
    std::vector<Stretch> _stretches;
    uint64_t _stretchTurn = 0;
};

}  // namespace platform
