#pragma once
// The small text tools of the script reader: splitting that keeps empty
// pieces, and trimming of blanks, tabs and line ends.
#include <string_view>
#include <vector>

class ScriptText {
public:
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    static std::string_view Trim(std::string_view text);
};
