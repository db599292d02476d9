#pragma once
// Turns a text (colour runs, size, weight, wrap, effects) into a texture.
// Layout happens in pixels; the result is cached by everything that shapes it,
// so a screen that does not change costs no font work per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/SdlSoftBlit.h"
#include "platform/math/Color.h"
#include "platform/ui/RichText.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlFonts;

enum class SdlTextHAlign { Left, Center, Right };

struct SdlTextStyle {
    // The system font for Korean and Chinese texts, else the game's font.
    bool systemFont = false;
    int pixelSize = 14;
    bool bold = false;
    float lineSpacing = 1.0f;
    SdlTextHAlign align = SdlTextHAlign::Left;
    // Lines break at this width in pixels when wrapping; otherwise only at '\n'.
    bool wrap = false;
    int wrapWidth = 0;
    bool shadow = false;
    int shadowDx = 0;  // pixels, right
    int shadowDy = 0;  // pixels, down
    Color shadowColor;
    bool outline = false;
    int outlineWidth = 0;  // pixels
    Color outlineColor;
};

struct SdlTextImage {
    SDL_Texture* texture = nullptr;  // null for an empty text
    int width = 0;                   // texture size in pixels
    int height = 0;
    // Where the unpadded text block starts inside the texture (effects spill
    // over it on the left and top).
    int originX = 0;
    int originY = 0;
    // The text block itself: widest line and the height of all lines.
    int blockWidth = 0;
    int blockHeight = 0;
    // The texture's pixels, for blending it straight into the window.
    std::shared_ptr<const SdlBlitSource> pixels;
};

// One laid-out line: pieces of text with their colour and x offset.
struct SdlTextLine {
    struct Piece {
        std::string text;
        Color color;
        int x = 0;
        int width = 0;
    };
    std::vector<Piece> pieces;
    int width = 0;
};

class SdlTextDrawer {
public:
    SdlTextDrawer(SDL_Renderer* renderer, SdlFonts& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~SdlTextDrawer();
    SdlTextDrawer(const SdlTextDrawer&) = delete;
    SdlTextDrawer& operator=(const SdlTextDrawer&) = delete;
    SdlFonts& Fonts() { return _fonts; }

    // The cached image of a text; rebuilt only when something that shapes it
    // changed. Valid until the next EndFrame.
    const SdlTextImage& Get(const std::vector<TextRun>& runs, const SdlTextStyle& style);

    // Breaks the runs into lines as the UI's text layout does and places the
    // coloured pieces of each line.
    static std::vector<SdlTextLine> Layout(TTF_Font* font, int pixelSize, bool bold, bool systemFont,
                                           const std::vector<TextRun>& runs, bool wrap, int wrapWidth);
    static int LineAdvance(TTF_Font* font, float lineSpacing);

    // Drops images that were not drawn for a while.
    void EndFrame();
    size_t CachedCount() const { return _cache.size(); }

private:
    struct Entry {
        SdlTextImage image;
        uint64_t lastUsed = 0;
    };
    SdlTextImage Build(const std::vector<TextRun>& runs, const SdlTextStyle& style);

    SDL_Renderer* _renderer;
    SdlFonts& _fonts;
    std::unordered_map<std::string, Entry> _cache;
    // The images asked for this frame and the last, in the order asked
    // (elements of the map keep their place when it grows).
    using Cached = std::unordered_map<std::string, Entry>::value_type;
    std::vector<Cached*> _asked, _askedBefore;
    uint64_t _frame = 0;
};

}  // namespace platform
