#pragma once
// A file the game cannot read is kept, not overwritten: it is renamed aside
// with the time in its name, so a later look (or a support request) can still
// recover what it held.
#include <optional>
#include <string>

namespace platform {

class DamagedFile {
public:
    // Renames path to "<path>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"
    // ... when that name is taken) and answers the new path; none when the
    // rename failed.
    static std::optional<std::string> SetAside(const std::string& path);
    // SetAside, and one log line that names the file and where it went, for
    // stores that have no screen of their own to tell the player.
    static std::optional<std::string> SetAsideAndLog(const std::string& path);
};

}  // namespace platform
