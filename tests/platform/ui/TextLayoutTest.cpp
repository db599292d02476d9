/*
 * Checks line breaking and preferred height using estimated glyph widths.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using platform::TextLayout;
using platform::TextLayoutSettings;

TEST(TextLayout, BreaksAtWordsGlyphsAndNewlines) {
    // Estimate: Latin glyphs 5 wide at size 10, CJK 10 wide.
    TextLayoutSettings s;
    s.fontSize = 10;
    s.wrap = true;
    // Ten Latin or five CJK glyphs fit. "abc def" takes 35, but adding " ghij" would need 60, so
    // it breaks there and the space is dropped.
    s.width = 50;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"abc def ghij", {"abc def", "ghij"}},
        {"abcdefghijkl", {"abcdefghij", "kl"}},
        {"あいうえおかき", {"あいうえお", "かき"}},
        {"ab\n\ncd", {"ab", "", "cd"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextLayout::BreakLines(c.text, s), c.lines);
    }
    s.wrap = false;
    EXPECT_EQ(TextLayout::BreakLines("abc def ghij", s).size(), 1u);
}

TEST(TextLayout, PreferredHeightFollowsLinesAndSpacing) {
    TextLayoutSettings s;
    s.fontSize = 20;
    s.wrap = true;
    s.width = 100;
    // The height of one line is measured, not written down, so the checks hold for any line
    // height.
    float one = TextLayout::PreferredHeight("abc", s);
    EXPECT_GT(one, 0.0f);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("abc\ndef\nghi", s), 3 * one);
    s.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("abc", s), 1.5f * one);
    // Empty text has no height, even though BreakLines returns one empty line for it.
    EXPECT_EQ(TextLayout::PreferredHeight("", s), 0.0f);
}

}  // namespace
