#pragma once
// The memory this process uses, as the operating system counts it: its
// resident size in kilobytes. None when the system does not say.
#include <cstdint>
#include <optional>

namespace platform {

class UsedMemory {
public:
    static std::optional<int64_t> Kilobytes();
};

}  // namespace platform
