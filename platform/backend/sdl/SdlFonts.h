#pragma once
// Fonts of the desktop window, opened per pixel size and weight and kept for
// the whole run: the game's font (IPAGothic, Japanese and English) and the
// system font for Korean and Chinese (a CJK face with Hangul when one is
// installed, else the game's font).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

enum class SdlFace { Game, System };

class SdlFonts {
public:
    SdlFonts() = default;
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Starts SDL2_ttf and finds the font file; false when there is none, in
    // which case texts are not drawn (placeholders still are).
    bool Open();
    bool IsOpen() const { return !_path.empty(); }
    const std::string& Path(SdlFace face = SdlFace::Game) const {
        return face == SdlFace::System ? _systemPath : _path;
    }

    // The face at a pixel size (clamped to a sane range); an outline width
    // above 0 gives the stroked variant used for outline effects.
    TTF_Font* Get(int pixelSize, bool bold, int outline = 0, SdlFace face = SdlFace::Game);

    // Whether the face has a glyph for every character of the UTF-8 text
    // (line breaks and other controls aside).
    bool Covers(SdlFace face, std::string_view utf8);
    // The face a text of the wanted face is drawn with: the game's font lacks
    // Hangul and many simplified Chinese characters, and such a text is drawn
    // with the system font instead of as empty boxes.
    SdlFace FaceFor(SdlFace wanted, std::string_view utf8);
    bool Provides(SdlFace face, char32_t codePoint);

    // How much a font file name is wanted (lower is better, negative never).
    using Rank = std::function<int(const std::string& fileName)>;
    static int GameFontRank(const std::string& fileName);
    static int SystemFontRank(const std::string& fileName);
    // The first existing file among the well-known locations, then the best
    // ranked file found under the given font directories.
    static std::optional<std::string> FindFontFile(const std::vector<std::string>& knownFiles,
                                                   const std::vector<std::string>& searchDirs,
                                                   const Rank& rank);
    static const std::vector<std::string>& KnownFontFiles();
    static const std::vector<std::string>& KnownSystemFontFiles();
    static const std::vector<std::string>& FontDirectories();

private:
    std::string _path;
    std::string _systemPath;
    bool _ttfStarted = false;
    // Key: face, pixel size, bold, outline width.
    std::map<std::tuple<SdlFace, int, bool, int>, TTF_Font*> _faces;
    // Provides' answers for the basic plane, per face (0 not asked yet, 1
    // no, 2 yes): texts are checked every time they are drawn, and a face's
    // glyphs never change.
    std::vector<unsigned char> _provided[2];
};

}  // namespace platform
