/*
 * Works out a default pictures folder from environment variables and the user-dirs file, and
 * separately filters a folder's file names by extension. The default is only a path: whether it
 * exists is not checked here.
 */
#include "platform/device/PictureFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/device/FileSystem.h"

namespace platform {

namespace {

// An unset variable and an empty one both come back empty, so callers fall through to the next
// choice in either case.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The XDG_PICTURES_DIR line of a user-dirs file: XDG_PICTURES_DIR="$HOME/Pictures".
std::string FromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        // The key must start the line, so a commented or indented entry is passed over; the first
        // match wins.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home "/home/a", "$HOME/Pictures" becomes "/home/a/Pictures"; a value without the
        // prefix is kept as it stands.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value;
    }
    return {};
}

bool IsPicture(const std::string& name) {
    std::string lower = name;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes of a UTF-8 name can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view ext : {".png", ".jpg", ".jpeg"})
        if (lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0) return true;
    return false;
}

}  // namespace

std::string PictureFolder::Default() {
    if (std::string chosen = Env("QM_PICTURES_DIR"); !chosen.empty()) return chosen;
    if (std::string xdg = Env("XDG_PICTURES_DIR"); !xdg.empty()) return xdg;
    const std::string home = Env("HOME");
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    if (std::string listed = FromUserDirs(config + "/user-dirs.dirs", home); !listed.empty()) return listed;
    return home + "/Pictures";
}

std::vector<std::string> PictureFolder::List(const std::string& folder) {
    std::vector<std::string> pictures;
    for (const std::string& name : FileSystem::ListFiles(folder))
        if (IsPicture(name)) pictures.push_back(name);
    return pictures;
}

}  // namespace platform
