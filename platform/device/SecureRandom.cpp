/*
 * Fills buffers from getrandom and draws bounded numbers from those bytes, rejecting the draws
 * that would favour some results.
 */
#include "platform/device/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <limits>

namespace platform {

bool SecureRandom::Fill(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (n < 0) {
            // A signal interrupted the call before it copied bytes; done is unchanged, so the same
            // part is asked for again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::uint32_t> SecureRandom::Below(std::uint32_t bound) {
    if (bound == 0) return std::nullopt;
    // Draws at or above the largest multiple of bound are thrown away, so
    // every result is equally likely.
    const std::uint64_t range = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
    // For bound 10 the limit is 4294967290, so the six values from there up are redrawn. Both
    // numbers need 64 bits, as range itself is 2^32.
    const std::uint64_t limit = range - range % bound;
    for (;;) {
        std::uint8_t raw[4];
        if (!Fill(raw)) return std::nullopt;
        const std::uint32_t value = std::uint32_t{raw[0]} | std::uint32_t{raw[1]} << 8 |
                                    std::uint32_t{raw[2]} << 16 | std::uint32_t{raw[3]} << 24;
        if (value < limit) return value % bound;
    }
}

}  // namespace platform
