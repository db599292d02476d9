#pragma once
// The operating system's random source, for secrets. The game's rule
// generator (platform::Random) is seedable and predictable and must never
// make a secret.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

class SecureRandom {
public:
    // Fills the bytes; false when the source failed (nothing usable then).
    static bool Fill(std::span<std::uint8_t> bytes);
    // A uniform draw from 0..bound-1 without modulo bias; none when the
    // source failed or bound is 0.
    static std::optional<std::uint32_t> Below(std::uint32_t bound);
};

}  // namespace platform
