#pragma once
#include <filesystem>

namespace platform {

// The checkout's assets folder, where the resource store reads when nothing
// else was set. Only one file knows the build's absolute path, so moving the
// checkout or building two of them rebuilds that one file alone.
std::filesystem::path SourceAssetDirectory();

}  // namespace platform
