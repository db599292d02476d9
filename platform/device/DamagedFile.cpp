/*
 * Moves an unreadable file out of the way under a time-stamped name beside it, which frees the
 * original path while the old bytes survive. SetAsideAndLog wraps SetAside and passes its answer
 * on unchanged.
 */
#include "platform/device/DamagedFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/object/Log.h"

namespace platform {

std::optional<std::string> DamagedFile::SetAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        // The rename below would replace an existing target, so a second file set aside within the
        // same second becomes "-2" instead of destroying the first.
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(path, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

std::optional<std::string> DamagedFile::SetAsideAndLog(const std::string& path) {
    auto aside = SetAside(path);
    if (aside)
        Log::Error("the file " + path + " did not read; it was kept as " + *aside);
    else
        Log::Error("the file " + path + " did not read and could not be set aside");
    return aside;
}

}  // namespace platform
