/*
 * Decodes and encodes UTF-8 one character at a time. Count, ByteEnd and Cut all step through At,
 * so they agree on where characters end, and At moves at least one byte on, so their loops finish
 * even on broken text.
 */
#include "platform/codec/Utf8.h"

namespace platform {

Utf8::Char Utf8::At(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an invalid
    // lead.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 1) return {c, i, i + 1};
    if (len == 0 || i + len > s.size()) return {0xfffd, i, i + 1};
    // Keeps the lead byte's payload bits. For C3 A9 the length is 2 and the mask 0x1f, leaving 3;
    // the loop then makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = c & (0x7f >> len);
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) return {0xfffd, i, i + 1};
        cp = (cp << 6) | (cc & 0x3f);
    }
    return {cp, i, i + len};
}

size_t Utf8::Count(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i = At(text, i).end) ++n;
    return n;
}

size_t Utf8::ByteEnd(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i = At(text, i).end;
    return i;
}

std::string Utf8::Cut(std::string_view text, size_t count) {
    return std::string(text.substr(0, ByteEnd(text, count)));
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Surrogates and values past 0x10ffff have no valid UTF-8 form, so U+FFFD is written instead.
    if (cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) cp = 0xfffd;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

}  // namespace platform
