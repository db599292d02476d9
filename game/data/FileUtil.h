#pragma once
// The platform's directories, captured on first use, and whole-file reads.
#include <optional>
#include <string>

#include "platform/codec/Bytes.h"

namespace Norvik {

class FileUtil {
public:
    static const std::string& TemporaryCachePath();
    static const std::string& PersistentDataPath();
    static const std::string& DataPath();

    // The documents directory chosen by the game; empty until start-up sets it.
    static const std::string& UserDocumentsPath() { return UserDocuments(); }
    static void SetUserDocumentsPath(std::string path) { UserDocuments() = std::move(path); }
    // UserDocumentsPath when set and not empty, else PersistentDataPath.
    static std::string GetDocumentsPath();

    // A bare file name (no folder part, not "." or ".."): what the documents
    // folder's own files, such as photos, are named by. Anything that could
    // point elsewhere is neither read nor deleted.
    static bool IsPlainFileName(const std::string& name);

    // The whole file; none when it does not exist (or cannot be read).
    static std::optional<platform::Bytes> ReadAllBytes(const std::string& path);

private:
    static std::string& UserDocuments();
};

}  // namespace Norvik
