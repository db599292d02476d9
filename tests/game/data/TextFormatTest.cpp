/*
 * Runs format strings through TextFormat::Format: a place such as {1} takes the argument of that
 * index, in any order and repeatedly, while unnumbered braces and indexes beyond the arguments are
 * copied through unchanged.
 */
#include "game/data/TextFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFormat, FillsNumberedPlacesAndLeavesEveryOtherBraceAlone) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"{0}が{1}のダメージを受けた", {"ディジ", "12"}, "ディジが12のダメージを受けた"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{NONE}", {"Mina"}, "{NONE}"},
        {"{2} stays, {0} goes", {"x"}, "{2} stays, x goes"},
        {"{} {", {"x"}, "{} {"},
        {"<color=#ff0000>{0}</color>", {"赤"}, "<color=#ff0000>赤</color>"},
        {"", {"x"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Format(c.format, c.args), c.expected) << c.format;
}

}  // namespace
