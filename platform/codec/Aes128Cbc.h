#pragma once
// AES-128 in CBC mode with PKCS#7 padding, the whole input in one step.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/codec/Bytes.h"

namespace platform {

class Aes128Cbc {
public:
    using Block = std::array<std::uint8_t, 16>;

    // Always appends 1 to 16 padding bytes; none only if the library fails.
    static std::optional<Bytes> Encrypt(ByteView plain, const Block& key, const Block& iv);
    // None for a length that is not a positive multiple of 16 or for bad padding.
    static std::optional<Bytes> Decrypt(ByteView cipher, const Block& key, const Block& iv);
};

}  // namespace platform
