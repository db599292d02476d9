/*
 * Cuts and trims script text as views into the caller's characters, without copying, so the
 * results must not outlive that text.
 */
#include "game/scenario/ScriptText.h"

std::vector<std::string_view> ScriptText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t begin = 0;
    for (;;) {
        const size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) {
            // The rest is kept even when empty: "a,," split at commas gives "a", "" and "".
            pieces.push_back(text.substr(begin));
            return pieces;
        }
        pieces.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
}

std::string_view ScriptText::Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
