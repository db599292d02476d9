/*
 * Finds a font file for each of two faces, opens fonts from them on demand through SDL_ttf and
 * tells which characters a face can draw. Open must succeed before Get returns a font, and a
 * non-empty game path is what counts as open. Get keeps each font it opens in a map that owns it
 * until destruction, so callers borrow the pointer and must not close it. FaceFor relies on
 * Covers, which asks Provides per character, and Provides remembers answers it gets from a font
 * supplied by Get.
 */
#include "platform/backend/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/codec/Utf8.h"

namespace platform {

namespace {

// With the error_code overload, a missing or unreadable path gives false instead of an exception.
bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

SdlFonts::~SdlFonts() {
    // Fonts have to be closed while SDL_ttf is still running, so this precedes TTF_Quit.
    for (auto& [key, face] : _faces) TTF_CloseFont(face);
    _faces.clear();
    if (_ttfStarted) TTF_Quit();
}

const std::vector<std::string>& SdlFonts::KnownFontFiles() {
    static const std::vector<std::string> files = {
        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
        "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
        "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
    };
    return files;
}

const std::vector<std::string>& SdlFonts::KnownSystemFontFiles() {
    static const std::vector<std::string> files = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
        "/usr/share/fonts/truetype/unfonts-core/UnDotum.ttf",
    };
    return files;
}

// The fixed-pitch IPA Gothic, then its proportional sibling, then any CJK face.
int SdlFonts::GameFontRank(const std::string& name) {
    if (name == "ipag.ttf") return 0;
    // Tested before the substring match below: "ipagp.ttf" also contains "ipag" and would
    // otherwise rank 2.
    if (name == "ipagp.ttf") return 1;
    if (name.find("ipag") != std::string::npos) return 2;
    if (name.find("CJK") != std::string::npos || name.find("cjk") != std::string::npos) return 3;
    return -1;
}

// Faces that carry Hangul as well as Han characters.
int SdlFonts::SystemFontRank(const std::string& name) {
    if (name.find("NotoSansCJK") != std::string::npos || name.find("SourceHanSans") != std::string::npos)
        return 0;
    if (name.find("CJK") != std::string::npos) return 1;
    if (name.find("Nanum") != std::string::npos || name.find("UnDotum") != std::string::npos) return 2;
    return -1;
}

const std::vector<std::string>& SdlFonts::FontDirectories() {
    static const std::vector<std::string> dirs = [] {
        std::vector<std::string> d;
        // An empty HOME is skipped like an unset one, since it would yield "/.fonts" at the root.
        if (const char* home = std::getenv("HOME"); home && *home) {
            d.push_back(std::string(home) + "/.local/share/fonts");
            d.push_back(std::string(home) + "/.fonts");
        }
        d.push_back("/usr/local/share/fonts");
        d.push_back("/usr/share/fonts");
        return d;
    }();
    return dirs;
}

std::optional<std::string> SdlFonts::FindFontFile(const std::vector<std::string>& knownFiles,
                                                  const std::vector<std::string>& searchDirs,
                                                  const Rank& rank) {
    // Known files win in list order, without consulting the rank.
    for (const auto& file : knownFiles)
        if (IsRegularFile(file)) return file;

    std::optional<std::string> best;
    int bestRank = 1 << 30;
    for (const auto& dir : searchDirs) {
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(
            dir, std::filesystem::directory_options::skip_permission_denied, ec);
        if (ec) continue;
        for (auto end = std::filesystem::recursive_directory_iterator(); it != end; it.increment(ec)) {
            // A failed step abandons the rest of this directory but keeps the best file so far.
            if (ec) break;
            const auto& path = it->path();
            const auto ext = path.extension().string();
            if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
            const int r = rank(path.filename().string());
            // The strict comparison keeps the first of equals: ranks 2, 0, 0 pick the second file,
            // so earlier directories win ties.
            if (r >= 0 && r < bestRank && IsRegularFile(path.string())) {
                bestRank = r;
                best = path.string();
            }
        }
    }
    return best;
}

bool SdlFonts::Open() {
    if (IsOpen()) return true;
    auto file = FindFontFile(KnownFontFiles(), FontDirectories(), GameFontRank);
    // The game font is required; a system font alone does not open the fonts.
    if (!file) return false;
    auto system = FindFontFile(KnownSystemFontFiles(), FontDirectories(), SystemFontRank);
    if (!_ttfStarted) {
        if (TTF_Init() != 0) return false;
        _ttfStarted = true;
    }
    // Set only after TTF_Init succeeded, because IsOpen reads this path; a failed Open can
    // therefore be tried again.
    _path = *file;
    _systemPath = system ? *system : *file;
    return true;
}

TTF_Font* SdlFonts::Get(int pixelSize, bool bold, int outline, SdlFace face) {
    if (!IsOpen()) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    const auto key = std::make_tuple(face, pixelSize, bold, outline);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(Path(face).c_str(), pixelSize);
    // A failure is not stored, so the next request tries the file again.
    if (!font) return nullptr;
    // IPAGothic has no bold face: FreeType emboldens it.
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    _faces.emplace(key, font);
    return font;
}

bool SdlFonts::Provides(SdlFace face, char32_t codePoint) {
    if (codePoint < 0x20) return true;
    auto& known = _provided[face == SdlFace::System ? 1 : 0];
    // Code points from 0x10000 up bypass the table and are asked of the font each time.
    if (codePoint < 0x10000 && !known.empty() && known[codePoint] != 0) return known[codePoint] == 2;
    TTF_Font* font = Get(16, false, 0, face);
    // Not recorded as missing, since the font may open later.
    if (font == nullptr) return false;
    const bool provided = TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
    if (codePoint < 0x10000) {
        if (known.empty()) known.assign(0x10000, 0);
        known[codePoint] = provided ? 2 : 1;
    }
    return provided;
}

bool SdlFonts::Covers(SdlFace face, std::string_view utf8) {
    for (Utf8::Char c : Utf8::Chars(utf8))
        if (!Provides(face, c.codePoint)) return false;
    return true;
}

SdlFace SdlFonts::FaceFor(SdlFace wanted, std::string_view utf8) {
    // One missing character moves the whole text to the system face, whose own coverage is not
    // checked.
    if (wanted == SdlFace::System || Covers(SdlFace::Game, utf8)) return wanted;
    return SdlFace::System;
}

}  // namespace platform
