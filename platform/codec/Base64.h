#pragma once
// Standard Base64: "+" and "/", "=" fill, no line breaks.
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/Bytes.h"

namespace platform {

class Base64 {
public:
    static std::string Encode(ByteView bytes);
    // ASCII white space is skipped, as the usual decoders do; anything else
    // outside the alphabet, a length that is not a multiple of four, or fill
    // anywhere but the end gives none.
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace platform
