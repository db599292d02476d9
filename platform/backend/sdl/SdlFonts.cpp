#include "platform/backend/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Preference order when searching a directory: the fixed-pitch IPA Gothic,
// then its proportional sibling, then any CJK face.
int FileRank(const std::string& name) {
    if (name == "ipag.ttf") return 0;
    if (name == "ipagp.ttf") return 1;
    if (name.find("ipag") != std::string::npos) return 2;
    if (name.find("CJK") != std::string::npos || name.find("cjk") != std::string::npos) return 3;
    return -1;
}

}  // namespace

SdlFonts::~SdlFonts() {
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

const std::vector<std::string>& SdlFonts::FontDirectories() {
    static const std::vector<std::string> dirs = [] {
        std::vector<std::string> d;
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
                                                  const std::vector<std::string>& searchDirs) {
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
            if (ec) break;
            const auto& path = it->path();
            const auto ext = path.extension().string();
            if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
            const int rank = FileRank(path.filename().string());
            if (rank >= 0 && rank < bestRank && IsRegularFile(path.string())) {
                bestRank = rank;
                best = path.string();
            }
        }
    }
    return best;
}

bool SdlFonts::Open() {
    if (IsOpen()) return true;
    auto file = FindFontFile(KnownFontFiles(), FontDirectories());
    if (!file) return false;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) return false;
        _ttfStarted = true;
    }
    _path = *file;
    return true;
}

TTF_Font* SdlFonts::Get(int pixelSize, bool bold, int outline) {
    if (!IsOpen()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(_path.c_str(), pixelSize);
    if (!face) return nullptr;
    // IPAGothic has no bold face: FreeType emboldens it.
    TTF_SetFontStyle(face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(face, outline);
    _faces.emplace(key, face);
    return face;
}

}  // namespace platform
