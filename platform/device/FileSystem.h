#pragma once
// Whole-file reads and writes for the game's own files.
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Bytes.h"

namespace platform {

class FileSystem {
public:
    static bool Exists(const std::string& path);
    // The whole content; none when the file is missing, cannot be read or
    // does not fit in the memory left.
    static std::optional<Bytes> ReadAll(const std::string& path);
    // Writes path + ".tmp", flushes it to the disk and renames it over the
    // target, so a crash or a full disk never leaves a half-written file: the
    // previous content stays until the new one is complete. False on any
    // failure, with the temporary file removed. New files are readable by
    // the user only: saves hold account data.
    static bool WriteAtomic(const std::string& path, ByteView bytes);
    // A file that WriteAtomic keeps, put right before it is read: made the
    // user's alone (an older build or a copy may have left it readable by
    // all), and a temporary left by an interrupted write removed.
    static void TidyAtomicFile(const std::string& path);
    // Creates the directory and any missing parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path);
    static bool Remove(const std::string& path);
    // The names of the plain files directly in a directory (no subdirectories,
    // nothing below them), sorted; empty when it cannot be read.
    static std::vector<std::string> ListFiles(const std::string& directory);
};

}  // namespace platform
