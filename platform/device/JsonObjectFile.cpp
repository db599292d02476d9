/*
 * Gives callers a JSON object whatever is on disk, so they can iterate the result without checking
 * its type.
 */
#include "platform/device/JsonObjectFile.h"

#include <sys/stat.h>

#include <new>

#include "platform/device/DamagedFile.h"
#include "platform/device/FileSystem.h"

namespace platform {

nlohmann::json JsonObjectFile::Read(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return nlohmann::json::object();
    if (S_ISREG(info.st_mode)) {
        try {
            auto bytes = FileSystem::ReadAll(path);
            if (bytes) {
                // With exceptions off, malformed text yields a discarded value, which is_object()
                // rejects just as it rejects a valid array or number.
                auto document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
                if (document.is_object()) return document;
            }
        } catch (const std::bad_alloc&) {
            // Too big to hold: as unreadable as a damaged file.
        }
    }
    DamagedFile::SetAsideAndLog(path);
    return nlohmann::json::object();
}

}  // namespace platform
