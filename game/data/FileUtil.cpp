/*
 * Captures the platform's directories once and answers from that copy, while the documents
 * directory is a separate process-wide value that falls back to the persistent one while it is
 * empty.
 */
#include "game/data/FileUtil.h"

#include "platform/device/ApplicationPaths.h"
#include "platform/device/FileSystem.h"

namespace Norvik {
namespace {

struct CapturedPaths {
    std::string TemporaryCache = platform::ApplicationPaths::TemporaryCachePath();
    std::string PersistentData = platform::ApplicationPaths::PersistentDataPath();
    std::string Data = platform::ApplicationPaths::DataPath();
};

const CapturedPaths& Captured() {
    // The first call to any of the three getters captures all three paths, so the platform must be
    // able to give them by then; later changes are not seen.
    static const CapturedPaths paths;
    return paths;
}

}  // namespace

const std::string& FileUtil::TemporaryCachePath() {
    return Captured().TemporaryCache;
}
const std::string& FileUtil::PersistentDataPath() {
    return Captured().PersistentData;
}
const std::string& FileUtil::DataPath() {
    return Captured().Data;
}

std::string& FileUtil::UserDocuments() {
    static std::string path;
    return path;
}

bool FileUtil::IsPlainFileName(const std::string& name) {
    // Only the whole names "." and ".." are refused, so "a..b" passes, while "a/b" fails on every
    // platform.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string FileUtil::GetDocumentsPath() {
    const auto& chosen = UserDocumentsPath();
    return chosen.empty() ? PersistentDataPath() : chosen;
}

std::optional<platform::Bytes> FileUtil::ReadAllBytes(const std::string& path) {
    return platform::FileSystem::ReadAll(path);
}

}  // namespace Norvik
