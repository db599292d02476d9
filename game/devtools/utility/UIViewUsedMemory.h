#pragma once
// The used-memory readout of the development scenes: the count of kilobytes
// and the same in megabytes, "2048KB  2MB".
#include <cstdint>
#include <optional>
#include <string>

class UIViewUsedMemory {
public:
    // None when the system cannot say how much memory is used.
    static std::optional<std::string> CalcMemory();
    static std::string Format(int64_t kilobytes);
};
