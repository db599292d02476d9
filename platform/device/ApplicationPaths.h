#pragma once
// The three directories the game may use, captured on first use.
//
// Desktop: the user's XDG data directory (persistent data) and XDG cache
// directory (temporary cache), each with a "quillmere" folder, and the asset
// folder the resource store serves (application data: $QM_ASSET_DIR, else the
// source tree's assets/). The environment variable
// QM_USER_DIR moves the first two under one folder ("data", "cache") so a
// desktop run can be kept apart from the user's own. Tests configure a
// temporary directory before anything reads the paths.
#include <string>
#include <string_view>

namespace platform {

struct ApplicationPathSet {
    std::string PersistentDataPath;
    std::string TemporaryCachePath;
    std::string DataPath;
};

class ApplicationPaths {
public:
    static const std::string& PersistentDataPath() { return Current().PersistentDataPath; }
    static const std::string& TemporaryCachePath() { return Current().TemporaryCachePath; }
    static const std::string& DataPath() { return Current().DataPath; }

    // Replaces the captured set; the persistent and cache directories are created.
    static void Configure(ApplicationPathSet paths);
    // The set the desktop uses, from the environment.
    static ApplicationPathSet FromEnvironment();

    // Paths are joined with "/", never with a doubled separator.
    static std::string Join(std::string_view directory, std::string_view name);

private:
    static ApplicationPathSet& Current();
};

}  // namespace platform
