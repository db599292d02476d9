#pragma once
// Fills the numbered places "{0}", "{1}" ... of a text. Braces that name no
// given argument stay as written, so a placeholder such as "{NONE}" is shown
// as it is instead of failing the whole text.
#include <string>
#include <string_view>
#include <vector>

class TextFormat {
public:
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
};
