#pragma once
// Characters of UTF-8 text. Everything that counts, cuts or types text by
// characters goes through here, so a cut never splits a multi-byte character.
// Lenient like the text drawer: a broken byte counts as one character (U+FFFD).
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Utf8 {
public:
    struct Char {
        char32_t codePoint;  // U+FFFD for a broken sequence
        size_t begin, end;   // byte range in the text
    };

    // The character that starts at byte `at` (at < text.size()).
    static Char At(std::string_view text, size_t at);
    static size_t Count(std::string_view text);
    // Byte offset just past the first `count` characters (text.size() when shorter).
    static size_t ByteEnd(std::string_view text, size_t count);
    // The first `count` characters.
    static std::string Cut(std::string_view text, size_t count);
    static void Append(std::string& out, char32_t codePoint);

    // for (Utf8::Char c : Utf8::Chars(text)) ...
    class Range {
    public:
        class Iterator {
        public:
            Iterator(std::string_view text, size_t at) : _text(text), _at(at) {}
            Char operator*() const { return At(_text, _at); }
            Iterator& operator++() {
                _at = At(_text, _at).end;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return _at != other._at; }

        private:
            std::string_view _text;
            size_t _at;
        };
        explicit Range(std::string_view text) : _text(text) {}
        Iterator begin() const { return {_text, 0}; }
        Iterator end() const { return {_text, _text.size()}; }

    private:
        std::string_view _text;
    };
    static Range Chars(std::string_view text) { return Range(text); }
};

}  // namespace platform
