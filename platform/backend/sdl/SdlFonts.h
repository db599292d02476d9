#pragma once
// Fonts of the desktop window: one Japanese-capable face (IPAGothic) opened
// per pixel size and weight, kept for the whole run.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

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
    const std::string& Path() const { return _path; }

    // The face at a pixel size (clamped to a sane range); an outline width
    // above 0 gives the stroked variant used for outline effects.
    TTF_Font* Get(int pixelSize, bool bold, int outline = 0);

    // The first existing file among the well-known CJK font locations, then
    // any IPA or Noto CJK file found under the given font directories.
    static std::optional<std::string> FindFontFile(const std::vector<std::string>& knownFiles,
                                                   const std::vector<std::string>& searchDirs);
    static const std::vector<std::string>& KnownFontFiles();
    static const std::vector<std::string>& FontDirectories();

private:
    std::string _path;
    bool _ttfStarted = false;
    // Key: pixel size, bold, outline width.
    std::map<std::tuple<int, bool, int>, TTF_Font*> _faces;
};

}  // namespace platform
