#include "platform/codec/OptionalText.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::OptionalText;

// Texts on both sides of the in-place limit, a NUL inside and several bytes
// per character: each made every way reads back as it was, and its copies
// and moves keep it after the original is changed or gone.
TEST(OptionalText, KeepsItsTextThroughCopiesAndMovesOnBothSidesOfTheInPlaceLimit) {
    const std::vector<std::string> texts = {"",
                                            "a",
                                            std::string("a\0b", 3),
                                            std::string(OptionalText::InlineBytes, 'x'),
                                            std::string(OptionalText::InlineBytes + 1, 'y'),
                                            "日本語のとても長い説明文、一行に収まらないほどのもの",
                                            std::string(5000, 'z')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const std::vector<OptionalText> made = {OptionalText(text), OptionalText(std::string_view(text)),
                                                OptionalText(std::optional<std::string>(text))};
        for (const OptionalText& t : made) {
            ASSERT_TRUE(t);
            EXPECT_TRUE(t.has_value());
            EXPECT_EQ(*t, text);
            EXPECT_EQ(t->size(), text.size());
            EXPECT_EQ(t.value_or("fallback"), text);
        }

        auto original = std::make_unique<OptionalText>(text);
        OptionalText copy = *original;
        OptionalText assigned = "other";
        assigned = *original;
        OptionalText moved = std::move(*original);
        EXPECT_FALSE(*original);  // NOLINT(bugprone-use-after-move): a moved-from text is none
        *original = "changed";
        original.reset();
        for (const OptionalText* t : {&copy, &assigned, &moved}) {
            EXPECT_EQ(**t, text);
            EXPECT_EQ(*t, copy);
        }
        OptionalText moveAssigned = std::string(100, 'q');
        moveAssigned = std::move(moved);
        EXPECT_EQ(*moveAssigned, text);
        moveAssigned = moveAssigned;
        EXPECT_EQ(*moveAssigned, text);
        moveAssigned.assign("short");
        EXPECT_EQ(*moveAssigned, "short");
        moveAssigned.reset();
        EXPECT_FALSE(moveAssigned);
    }
}

// None is not the empty text: it compares unequal to every text, "" too,
// and equal only to none, whichever form none takes.
TEST(OptionalText, NoneIsNotTheEmptyText) {
    const OptionalText none;
    const OptionalText empty = "";
    const std::string longText(60, 'l');
    EXPECT_FALSE(none);
    EXPECT_TRUE(empty);
    EXPECT_EQ(*none, "");
    EXPECT_EQ(none.value_or("fallback"), "fallback");
    EXPECT_EQ(empty.value_or("fallback"), "");

    const struct {
        OptionalText text;
        std::optional<std::string> as;
    } cases[] = {{none, std::nullopt}, {OptionalText(std::nullopt), std::nullopt},
                 {OptionalText(std::optional<std::string>()), std::nullopt}, {empty, ""},
                 {"word", "word"}, {longText, longText}};
    for (const auto& a : cases) {
        SCOPED_TRACE(a.as.value_or("(none)"));
        EXPECT_EQ(a.text == std::nullopt, !a.as);
        EXPECT_EQ(a.text == "", a.as == "");
        EXPECT_TRUE(a.text == a.as);
        for (const auto& b : cases) {
            EXPECT_EQ(a.text == b.text, a.as == b.as) << b.as.value_or("(none)");
            EXPECT_EQ(a.text == b.as, a.as == b.as) << b.as.value_or("(none)");
        }
    }
    std::ostringstream printed;
    printed << none << '|' << empty << '|' << OptionalText("word");
    EXPECT_EQ(printed.str(), "(none)||word");
}

}  // namespace
