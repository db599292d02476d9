#include "platform/codec/JsonRecordWriter.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

void JsonRecordWriter::Integer(std::int64_t value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    _out.append(text, end);
}

void JsonRecordWriter::Unsigned(std::uint64_t value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    _out.append(text, end);
}

// The float's shortest digits, laid out as the tree's dump lays out a double:
// plain notation while the point sits within 15 digits of the front and no
// more than 4 zeros behind it, a ".0" on whole numbers, otherwise an exponent
// with a sign and at least two digits.
void JsonRecordWriter::Float(float value) {
    if (!std::isfinite(value)) {
        Raw("null");
        return;
    }
    if (std::signbit(value)) {
        Raw('-');
        value = -value;
    }
    if (value == 0.0f) {
        Raw("0.0");
        return;
    }
    char scientific[32];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                    std::chars_format::scientific)
                          .ptr;
    // "d.ddde+XX" -> digits "dddd", exponent XX.
    char digits[16];
    int k = 0;
    const char* p = scientific;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[k++] = *p;
    // The exponent: a sign and two digits, as floats never need more.
    int exponent = 0;
    for (const char* q = p + 2; q < end; ++q) exponent = exponent * 10 + (*q - '0');
    if (p[1] == '-') exponent = -exponent;

    constexpr int kMinExp = -4, kMaxExp = 15;
    const int n = exponent + 1;  // where the point goes, counted from the first digit
    char text[40];
    int length = 0;
    if (k <= n && n <= kMaxExp) {
        std::memcpy(text, digits, static_cast<size_t>(k));
        std::memset(text + k, '0', static_cast<size_t>(n - k));
        length = n;
        text[length++] = '.';
        text[length++] = '0';
    } else if (0 < n && n <= kMaxExp) {
        std::memcpy(text, digits, static_cast<size_t>(n));
        text[n] = '.';
        std::memcpy(text + n + 1, digits + n, static_cast<size_t>(k - n));
        length = k + 1;
    } else if (kMinExp < n && n <= 0) {
        text[0] = '0';
        text[1] = '.';
        std::memset(text + 2, '0', static_cast<size_t>(-n));
        std::memcpy(text + 2 - n, digits, static_cast<size_t>(k));
        length = 2 - n + k;
    } else {
        text[length++] = digits[0];
        if (k > 1) {
            text[length++] = '.';
            std::memcpy(text + length, digits + 1, static_cast<size_t>(k - 1));
            length += k - 1;
        }
        text[length++] = 'e';
        int e = n - 1;
        text[length++] = e < 0 ? '-' : '+';
        if (e < 0) e = -e;
        if (e < 10) text[length++] = '0';
        length = static_cast<int>(std::to_chars(text + length, text + sizeof text, e).ptr - text);
    }
    _out.append(text, static_cast<size_t>(length));
}

bool JsonRecordWriter::String(std::string_view text) {
    if (!simdjson::validate_utf8(text.data(), text.size())) return false;
    Raw('"');
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        Raw(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"': Raw("\\\""); break;
            case '\\': Raw("\\\\"); break;
            case '\b': Raw("\\b"); break;
            case '\f': Raw("\\f"); break;
            case '\n': Raw("\\n"); break;
            case '\r': Raw("\\r"); break;
            case '\t': Raw("\\t"); break;
            default: {
                const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                Raw(std::string_view(escape, sizeof escape));
                break;
            }
        }
    }
    Raw(text.substr(run));
    Raw('"');
    return true;
}

}  // namespace platform
