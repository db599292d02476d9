/*
 * Checks that colour markup is split into coloured runs, stripped, or escaped so that it draws
 * literally. Parse gets a base colour for text outside the tags, and malformed tags remain as text
 * in both Parse and Strip.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;
using platform::RichText;
using platform::TextRun;

const Color kBase = Color::White();
const Color kRed(1, 0, 0, 1);

TEST(RichText, ParsesColourTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // An inner close returns to the enclosing colour, not to the base one. Eight hex digits
    // include alpha, so 80 gives 128 / 255.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"a<color=#ff0000>b</color>c", {{"a", kBase}, {"b", kRed}, {"c", kBase}}},
        {"<color=red>x</color>", {{"x", kRed}}},
        {"<color=#00ff0080>h</color>", {{"h", Color(0, 1, 0, 128.0f / 255.0f)}}},
        {"<color=red>a<color=blue>b</color>c</color>", {{"a", kRed}, {"b", Color(0, 0, 1, 1)}, {"c", kRed}}},
        // Unclosed: colours the rest; stray close and bad values stay literal.
        {"<color=red>rest", {{"rest", kRed}}},
        {"x</color>y", {{"x</color>y", kBase}}},
        {"<color=#12>z", {{"<color=#12>z", kBase}}},
        {"<color=nope>z", {{"<color=nope>z", kBase}}},
        {"<color=red", {{"<color=red", kBase}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs);
    }
}

TEST(RichText, StripRemovesOnlyWellFormedMarkup) {
    EXPECT_EQ(RichText::Strip("HP <color=#ff5555>-12</color> left"), "HP -12 left");
    EXPECT_EQ(RichText::Strip("a</color>b"), "a</color>b");
}

TEST(RichText, AnEscapedNameDrawsAsTypedInsideMarkup) {
    const char* names[] = {"<color=red>Dizi", "a</color>b", "<<", "plain"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The name stands inside a red tag, so an unescaped "</color>" within it would end the red
        // early. After parsing or stripping, no trace of the escape may remain.
        const std::string text = "<color=red>" + RichText::Escape(name) + "</color> wins";
        EXPECT_EQ(RichText::Parse(text, kBase), (std::vector<TextRun>{{name, kRed}, {" wins", kBase}}));
        EXPECT_EQ(RichText::Strip(text), std::string(name) + " wins");
    }
}

}  // namespace
