/*
 * Builds the result in one pass from left to right; inserted arguments are not scanned again, so
 * braces inside them stay as text.
 */
#include "game/data/TextFormat.h"

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                // At most three digits count as a number. With one argument "a", "{0}/{12}" gives
                // "a/{12}": a rejected brace is copied alone and scanning resumes right after it.
                bool allDigits = digits.size() <= 3;
                size_t index = 0;
                for (char c : digits) {
                    if (c < '0' || c > '9') allDigits = false;
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (allDigits && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += format[i];
        ++i;
    }
    return out;
}
