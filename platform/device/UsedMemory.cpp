#include "platform/device/UsedMemory.h"

#include <fstream>

#include <unistd.h>

namespace platform {

std::optional<int64_t> UsedMemory::Kilobytes() {
    // statm: total program size, then the resident set, both in pages.
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return std::nullopt;
    return resident * static_cast<int64_t>(page) / 1024;
}

}  // namespace platform
