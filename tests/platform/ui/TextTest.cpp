// A text's colour runs, asked for again after each kind of change: they are
// what parsing the text as it now stands gives.
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/RichText.h"

namespace {

using platform::Color;
using platform::RichText;
using platform::Text;
using platform::TextRun;

std::vector<TextRun> Parsed(const Text& text) {
    if (!text.supportRichText) return {TextRun{text.text(), text.color}};
    return RichText::Parse(text.text(), text.color);
}

TEST(Text, RunsFollowEveryChangeOfTextColourAndMarkup) {
    struct Case {
        const char* name;
        std::function<void(Text&)> change;
    };
    const Case cases[] = {
        {"the text", [](Text& t) { t.SetText("HP 13"); }},
        {"a tag's colour", [](Text& t) { t.SetText("HP <color=#00ff00>12</color>"); }},
        {"a tag taken out", [](Text& t) { t.SetText("HP 12"); }},
        {"the same text set again", [](Text& t) { t.SetText("HP <color=#ff0000>12</color>"); }},
        {"the colour", [](Text& t) { t.color = Color(0.5f, 0.25f, 1, 1); }},
        {"the colour's alpha alone", [](Text& t) { t.color.a = 0.5f; }},
        {"zero's sign in the colour", [](Text& t) { t.color = Color(-0.0f, 1, 1, 1); }},
        {"markup turned off", [](Text& t) { t.supportRichText = false; }},
        {"markup off and on", [](Text& t) {
             t.supportRichText = false;
             (void)t.Runs();
             t.supportRichText = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text text;
        text.color = Color(0, 1, 1, 1);
        text.SetText("HP <color=#ff0000>12</color>");
        ASSERT_EQ(text.Runs(), Parsed(text));
        c.change(text);
        const std::vector<TextRun> runs = text.Runs();
        EXPECT_EQ(runs, Parsed(text));
        // Colours to the bit: a kept parse of another colour compares equal
        // for a zero of the other sign.
        ASSERT_EQ(runs.size(), Parsed(text).size());
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(std::signbit(runs[i].color.r), std::signbit(Parsed(text)[i].color.r));
    }
}

}  // namespace
