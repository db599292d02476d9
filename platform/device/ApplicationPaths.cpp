/*
 * Builds three directory paths from environment variables and keeps them in one process-wide slot.
 * The getters go through Current, which fills the slot from FromEnvironment on the first read; a
 * Configure call before that takes the environment's place. Both routes end in Configure, so
 * creation of the two writable directories is tried before the slot is set.
 */
#include "platform/device/ApplicationPaths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/asset/SourceAssets.h"

namespace platform {
namespace {

constexpr const char* AppFolder = "quillmere";

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// XDG says relative values are invalid and must be ignored.
std::optional<std::string> XdgBase(const char* variable, const char* homeFallback) {
    if (auto value = Env(variable); value && !value->empty() && value->front() == '/') return value;
    // A relative value falls through to here: with XDG_CACHE_HOME=cache and HOME=/home/u the
    // result is /home/u/.cache.
    if (auto home = Env("HOME")) return ApplicationPaths::Join(*home, homeFallback);
    return std::nullopt;
}

void CreateDirectories(const std::string& path) {
    // A failed create is swallowed, so a captured path is no proof that its directory exists.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::create_directories(path, ignored);
}

std::optional<ApplicationPathSet>& Captured() {
    static std::optional<ApplicationPathSet> captured;
    return captured;
}

}  // namespace

std::string ApplicationPaths::Join(std::string_view directory, std::string_view name) {
    std::string out(directory);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (out.empty()) return std::string(name);
    // Joining "/a/" and "/b" gives "/a/b"; an empty name still leaves the separator, so "/a"
    // becomes "/a/".
    if (out.back() != '/') out.push_back('/');
    out.append(name);
    return out;
}

ApplicationPathSet ApplicationPaths::FromEnvironment() {
    ApplicationPathSet set;
    // The same folder the resource store serves.
    set.DataPath = Env("QM_ASSET_DIR").value_or(SourceAssetDirectory().string());
    if (auto root = Env("QM_USER_DIR")) {
        // Once this root is set, neither XDG nor HOME is consulted and no AppFolder is added below
        // it.
        set.PersistentDataPath = Join(*root, "data");
        set.TemporaryCachePath = Join(*root, "cache");
        return set;
    }
    const std::string fallback = Join(std::filesystem::temp_directory_path().string(), AppFolder);
    auto data = XdgBase("XDG_DATA_HOME", ".local/share");
    auto cache = XdgBase("XDG_CACHE_HOME", ".cache");
    set.PersistentDataPath = data ? Join(*data, AppFolder) : Join(fallback, "data");
    set.TemporaryCachePath = cache ? Join(*cache, AppFolder) : Join(fallback, "cache");
    return set;
}

void ApplicationPaths::Configure(ApplicationPathSet paths) {
    CreateDirectories(paths.PersistentDataPath);
    CreateDirectories(paths.TemporaryCachePath);
    Captured() = std::move(paths);
}

ApplicationPathSet& ApplicationPaths::Current() {
    auto& captured = Captured();
    if (!captured) Configure(FromEnvironment());
    return *captured;
}

}  // namespace platform
