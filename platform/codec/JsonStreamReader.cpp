/*
 * Turns raw JSON characters into checked tokens for the record-reading templates, moving one
 * shared cursor, _p, towards _end. Strings, keys, numbers and literals each have a routine that
 * checks the grammar while it consumes the text. SkipValue strings these routines together to
 * check and drop a value nobody wants, and CountElements looks ahead without moving the cursor. A
 * false result means the text is not acceptable JSON; the cursor may then stand in the middle of a
 * token, so callers give up instead of trying again.
 */
#include "platform/codec/JsonStreamReader.h"

#include <locale.h>

#include <cstdlib>

namespace platform {
namespace {

// Numbers are read in the C locale whatever the program's is.
locale_t CLocale() {
    // Created on the first call and kept for the life of the program. Under a locale with a
    // decimal comma, plain strtod would stop at the point and read "1.5" as 1.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each branch puts the length marker in the first byte and six bits in each byte after it. U+20AC
// takes the third branch: 0xE0|2, 0x80|2, 0x80|0x2C, which gives E2 82 AC. Surrogates must not get
// here; ReadString rejects lone ones and joins pairs first.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

bool JsonStreamReader::SkipByteOrderMark() {
    if (_p == _end || static_cast<unsigned char>(*_p) != 0xEF) return true;
    // A first byte of the mark must be the whole mark.
    if (_end - _p < 3 || static_cast<unsigned char>(_p[1]) != 0xBB || static_cast<unsigned char>(_p[2]) != 0xBF)
        return false;
    _p += 3;
    return true;
}

// What follows the word is not looked at: in "truex" the word matches, and the caller then fails
// on the x when it wants a comma or a closer.
bool JsonStreamReader::ReadLiteral(std::string_view word) {
    SkipSpace();
    if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
    _p += word.size();
    return true;
}

// A null out checks the string without storing it, which is how SkipValue uses it. Text is
// appended, never cleared first: ReadTexts gathers a whole list in one buffer this way, and
// ReadKey has to empty its buffer itself. After a failure, out may hold the part read so far.
bool JsonStreamReader::ReadString(std::string* out) {
    ++_p;  // the opening quote
    for (;;) {
        const char* run = _p;
        while (_p != _end) {
            const auto c = static_cast<unsigned char>(*_p);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
            ++_p;
        }
        // Plain ASCII is copied a run at a time; the loop stops only for bytes that need a
        // decision.
        if (out && _p != run) out->append(run, static_cast<std::size_t>(_p - run));
        if (_p == _end) return false;
        const auto c = static_cast<unsigned char>(*_p);
        if (c == '"') {
            ++_p;
            return true;
        }
        if (c < 0x20) return false;
        if (c == '\\') {
            if (_end - _p < 2) return false;
            const char e = _p[1];
            _p += 2;
            char plain = 0;
            switch (e) {
                case '"': plain = '"'; break;
                case '\\': plain = '\\'; break;
                case '/': plain = '/'; break;
                case 'b': plain = '\b'; break;
                case 'f': plain = '\f'; break;
                case 'n': plain = '\n'; break;
                case 'r': plain = '\r'; break;
                case 't': plain = '\t'; break;
                case 'u': {
                    auto hex4 = [this](std::uint32_t& value) {
                        if (_end - _p < 4) return false;
                        value = 0;
                        for (int k = 0; k < 4; ++k) {
                            const int h = HexValue(_p[k]);
                            if (h < 0) return false;
                            value = value * 16 + static_cast<std::uint32_t>(h);
                        }
                        _p += 4;
                        return true;
                    };
                    std::uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // A high surrogate takes the low one that must follow.
                        std::uint32_t low = 0;
                        if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
                        _p += 2;
                        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // Each half carries ten bits. For D83D DE00 this is 0x10000 + (0x3D << 10)
                        // + 0x200 = 0x1F600. The largest pair gives 0x10FFFF, so AppendUtf8 never
                        // needs more than four bytes.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    if (out) AppendUtf8(*out, cp);
                    continue;
                }
                default: return false;
            }
            if (out) out->push_back(plain);
            continue;
        }
        // A multi-byte UTF-8 sequence, by the ranges of RFC 3629.
        auto in = [this](std::ptrdiff_t k, unsigned lo, unsigned hi) {
            if (_end - _p <= k) return false;
            const auto b = static_cast<unsigned char>(_p[k]);
            return b >= lo && b <= hi;
        };
        // Zero means invalid, and it stays so for lead bytes with no branch: 80 to C1 and F5 to
        // FF. The narrower second-byte ranges shut out overlong forms (E0, F0), surrogates (ED)
        // and code points above 10FFFF (F4).
        std::ptrdiff_t length = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = in(1, 0x80, 0xBF) ? 2 : 0;
        } else if (c == 0xE0) {
            length = in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
            length = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        } else if (c == 0xED) {
            length = in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        } else if (c == 0xF0) {
            length = in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        } else if (c >= 0xF1 && c <= 0xF3) {
            length = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        } else if (c == 0xF4) {
            length = in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        }
        if (length == 0) return false;
        if (out) out->append(_p, static_cast<std::size_t>(length));
        _p += length;
    }
}

// A key without escapes or non-ASCII bytes costs no copy. Otherwise the cursor has not moved yet,
// so ReadString starts again from the quote. A view into _key lasts only until another such key is
// read, possibly in a nested record, so callers must finish with it before reading the value.
bool JsonStreamReader::ReadKey(std::string_view& key) {
    const char* start = _p + 1;
    const char* q = start;
    while (q != _end) {
        const auto c = static_cast<unsigned char>(*q);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
        ++q;
    }
    if (q != _end && *q == '"') {
        key = std::string_view(start, static_cast<std::size_t>(q - start));
        _p = q + 1;
        return true;
    }
    _key.clear();
    if (!ReadString(&_key)) return false;
    key = _key;
    return true;
}

bool JsonStreamReader::ReadNumber(Number& number) {
    SkipSpace();
    const char* start = _p;
    const bool negative = _p != _end && *_p == '-';
    if (negative) ++_p;
    if (_p == _end || !IsDigit(*_p)) return false;
    // The integer part, exactly while it fits 64 bits.
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // A leading zero ends the integer part. In "01" the 1 is left over and fails the caller's
    // search for a comma or closer.
    if (*_p == '0') {
        ++_p;
    } else {
        while (_p != _end && IsDigit(*_p)) {
            const auto digit = static_cast<std::uint64_t>(*_p - '0');
            // After an overflow the magnitude is meaningless, but the loop goes on so that the
            // cursor passes every digit.
            if (__builtin_mul_overflow(magnitude, 10u, &magnitude) || __builtin_add_overflow(magnitude, digit, &magnitude))
                overflow = true;
            ++_p;
        }
    }
    bool isFloat = false;
    if (_p != _end && *_p == '.') {
        ++_p;
        if (_p == _end || !IsDigit(*_p)) return false;
        while (_p != _end && IsDigit(*_p)) ++_p;
        isFloat = true;
    }
    if (_p != _end && (*_p == 'e' || *_p == 'E')) {
        ++_p;
        if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
        if (_p == _end || !IsDigit(*_p)) return false;
        while (_p != _end && IsDigit(*_p)) ++_p;
        isFloat = true;
    }
    if (!isFloat && !overflow) {
        if (!negative) {
            number.kind = Number::Kind::Unsigned;
            number.u = magnitude;
            return true;
        }
        // The magnitude of the lowest int64, 2^63, does not fit a positive int64, so it is matched
        // by itself instead of being cast and negated. Anything lower falls through to the double
        // below.
        constexpr std::uint64_t Least = std::uint64_t{1} << 63;
        if (magnitude <= Least) {
            number.kind = Number::Kind::Integer;
            number.i = magnitude == Least ? std::numeric_limits<std::int64_t>::min()
                                          : -static_cast<std::int64_t>(magnitude);
            return true;
        }
    }
    // Fractions, exponents and integers beyond 64 bits are doubles; one that
    // overflows is no number.
    _number.assign(start, static_cast<std::size_t>(_p - start));
    number.kind = Number::Kind::Float;
    // strtod needs a terminating NUL, which the input view does not promise, hence the copy into a
    // reused buffer. A literal such as 1e999 comes back infinite and is refused.
    number.d = strtod_l(_number.c_str(), nullptr, CLocale());
    return std::isfinite(number.d);
}

// Nesting costs one byte of this string per level instead of a call frame, so deep input cannot
// exhaust the stack. In {"a":[1,2]} the 2 ends the list, the inner loop pops '[', then treats the
// list itself as a finished value and pops '{'.
bool JsonStreamReader::SkipValue() {
    // Containers open around the current value, innermost last.
    std::string open;
    for (;;) {
        // A value.
        SkipSpace();
        if (_p == _end) return false;
        const char c = *_p;
        bool value = true;
        if (c == '{' || c == '[') {
            ++_p;
            // Only here may a closer directly follow an opener. After a comma a value is required,
            // so the ']' of "[1,]" goes to ReadNumber and fails.
            if (Next(c == '{' ? '}' : ']')) {
                // Empty: a whole value.
            } else {
                open.push_back(c);
                value = false;
            }
        } else if (c == '"') {
            if (!ReadString(nullptr)) return false;
        } else if (c == 't') {
            if (!ReadLiteral("true")) return false;
        } else if (c == 'f') {
            if (!ReadLiteral("false")) return false;
        } else if (c == 'n') {
            if (!ReadLiteral("null")) return false;
        } else {
            Number n;
            if (!ReadNumber(n)) return false;
        }
        // After a whole value: close what ends here, then go on to the next
        // element or field.
        for (;;) {
            if (value) {
                if (open.empty()) return true;
                const char closer = open.back() == '{' ? '}' : ']';
                if (Next(',')) break;
                if (!Next(closer)) return false;
                open.pop_back();
                continue;
            }
            break;
        }
        if (!open.empty() && open.back() == '{') {
            SkipSpace();
            std::string_view key;
            if (_p == _end || *_p != '"' || !ReadKey(key) || !Next(':')) return false;
        }
    }
}

// Counts commas at the list's own level, so [1,[2,3],{}] has two and gives 3. The result only
// sizes reservations; bracket kinds are not matched, and unfinished text gives the count so far.
std::size_t JsonStreamReader::CountElements() const {
    int depth = 0;
    std::size_t commas = 0;
    bool any = false;
    const std::size_t n = static_cast<std::size_t>(_end - _p);
    for (std::size_t at = 1; at < n; ++at) {
        switch (_p[at]) {
            case '"':
                any = true;
                // Commas and brackets inside strings must not count. Stepping over the character
                // after a backslash keeps an escaped quote from ending the string.
                for (++at; at < n && _p[at] != '"'; ++at)
                    if (_p[at] == '\\') ++at;
                break;
            case '[':
            case '{':
                any = true;
                ++depth;
                break;
            case ']':
            case '}':
                // This closer belongs to the list itself. The flag tells an empty list, 0, from
                // one element without commas, 1.
                if (depth == 0) return any ? commas + 1 : 0;
                --depth;
                break;
            case ',':
                if (depth == 0) ++commas;
                break;
            case ' ':
            case '\n':
            case '\r':
            case '\t':
                break;
            default:
                any = true;
                break;
        }
    }
    return any ? commas + 1 : 0;
}

}  // namespace platform
