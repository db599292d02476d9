/*
 * Converts between bytes and Base64 text with OpenSSL's block functions. Encode works slice by
 * slice; Decode strips white space and checks the characters and fill itself before the library
 * sees the text, then trims the bytes that stand for fill.
 */
#include "platform/codec/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64::Encode(ByteView bytes) {
    std::string out;
    // Encoded in slices so the int counts of the library never overflow.
    constexpr std::size_t Slice = 3 * 1024 * 1024;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::string chunk;
    // Slice is a multiple of three, so only the last slice can end in fill and the pieces join
    // into one valid text.
    for (std::size_t at = 0; at < bytes.size(); at += Slice) {
        const std::size_t n = std::min(Slice, bytes.size() - at);
        // The extra character is room for the terminating zero EVP_EncodeBlock writes; the append
        // below leaves it out.
        chunk.resize((n + 2) / 3 * 4 + 1);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(chunk.data()), bytes.data() + at,
                                            static_cast<int>(n));
        out.append(chunk.data(), static_cast<std::size_t>(written));
    }
    return out;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) clean.push_back(c);
    if (clean.size() % 4 != 0 || clean.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;

    std::size_t fill = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c == '=') {
            // Fill only in the last two places, and never before a letter.
            if (i + 2 < clean.size()) return std::nullopt;
            ++fill;
        } else if (!IsAlphabet(c) || fill > 0) {
            // The fill test rejects a letter after fill, as in "QQ=A".
            return std::nullopt;
        }
    }
    // Empty text is a valid, empty result, distinct from a failure.
    if (clean.empty()) return Bytes{};

    // Four characters give three bytes: "QQ==" decodes to 3, and its two fill characters bring
    // that down to 1.
    Bytes out(clean.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (decoded < 0) return std::nullopt;
    // EVP_DecodeBlock counts the "=" fill as decoded zero bytes.
    out.resize(static_cast<std::size_t>(decoded) - fill);
    return out;
}

}  // namespace platform
