/*
 * Hands out two shared fonts, both built on the first call; repeated look-ups return the same
 * object, and other names give null.
 */
#include "platform/asset/Font.h"

namespace platform {

std::shared_ptr<Font> Font::Find(std::string_view name) {
    static const std::shared_ptr<Font> game = std::make_shared<Font>(std::string(GameFontName));
    static const std::shared_ptr<Font> system = std::make_shared<Font>(std::string(SystemFontName));
    if (name == GameFontName) return game;
    if (name == SystemFontName) return system;
    return nullptr;
}

}  // namespace platform
