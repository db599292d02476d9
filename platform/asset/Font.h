#pragma once
// A font by name. The game uses two: its own font for Japanese and English
// texts and a system font with CJK coverage for Korean and Chinese. The
// desktop back end maps the names to font files; headless text is measured
// with the estimate of TextLayout.
#include <memory>
#include <string>
#include <string_view>

#include "platform/asset/Asset.h"

namespace platform {

class Font final : public Asset {
public:
    explicit Font(std::string name) : Asset(std::move(name)) {}
    const std::string& Name() const { return Path(); }

    static constexpr std::string_view GameFontName = "GameFont";
    static constexpr std::string_view SystemFontName = "SystemFont";
    // The shared font of that name; none for a name we do not have.
    static std::shared_ptr<Font> Find(std::string_view name);
    static std::shared_ptr<Font> GameFont() { return Find(GameFontName); }
    static std::shared_ptr<Font> SystemFont() { return Find(SystemFontName); }
};

}  // namespace platform
