#include "platform/codec/TextList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> Texts(const platform::TextList& list) {
    return std::vector<std::string>(list.begin(), list.end());
}

// Every way of making a list gives back its texts as they were, in order:
// empty ones, ones with a NUL inside, ones too long for a short string.
TEST(TextList, GivesBackItsTextsInOrderHoweverMade) {
    const std::vector<std::string> source = {"", "Sword", std::string("a\0b", 3), "", std::string(300, 'x'), "日本語"};
    platform::TextList::Builder builder(source.size(), 3 + 5 + 300 + 9);
    for (const std::string& text : source) builder.Add(text);
    const platform::TextList built = std::move(builder).Take();
    const platform::TextList fromVector(source);
    const platform::TextList fromBraces = {"", "Sword", std::string_view("a\0b", 3), "", std::string(300, 'x'),
                                           "日本語"};
    for (const platform::TextList* list : {&built, &fromVector, &fromBraces}) {
        ASSERT_EQ(list->size(), source.size());
        EXPECT_EQ(Texts(*list), source);
        for (std::size_t i = 0; i < source.size(); ++i) EXPECT_EQ((*list)[i], source[i]) << i;
        EXPECT_EQ(list->end() - list->begin(), static_cast<std::ptrdiff_t>(source.size()));
        EXPECT_EQ(std::count(list->begin(), list->end(), ""), 2);
    }
    EXPECT_EQ(built, fromVector);
    EXPECT_EQ(fromVector, fromBraces);

    const platform::TextList none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.begin(), none.end());
    EXPECT_EQ(none, platform::TextList({}));
    EXPECT_EQ(platform::TextList({""}).size(), 1u);
    EXPECT_FALSE(platform::TextList({""}) == none);
}

// A list is a value: a copy has its own block, a moved-from list is empty,
// and equality looks at every text, not only the characters run together.
TEST(TextList, CopiesAreIndependentAndEqualityTellsWhereTextsEnd) {
    platform::TextList original = {"Slime", "a name longer than a short string"};
    platform::TextList copy = original;
    platform::TextList assigned;
    assigned = original;
    original = {"Bat"};
    EXPECT_EQ(Texts(copy), (std::vector<std::string>{"Slime", "a name longer than a short string"}));
    EXPECT_EQ(copy, assigned);
    EXPECT_EQ(Texts(original), std::vector<std::string>{"Bat"});

    platform::TextList moved = std::move(copy);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    EXPECT_EQ(moved, assigned);
    assigned = assigned;
    EXPECT_EQ(moved, assigned);

    EXPECT_FALSE(platform::TextList({"ab", "c"}) == platform::TextList({"a", "bc"}));
    EXPECT_FALSE(platform::TextList({"ab"}) == platform::TextList({"ac"}));
    EXPECT_FALSE(platform::TextList({"a"}) == platform::TextList({"a", ""}));
}

// Lists made in one block read as lists made alone, and hold their texts
// whichever of them (or the batch) goes first, however many lists the
// batch was asked for beyond those begun (one of them is empty).
TEST(TextList, ListsSharingABlockAreValuesOfTheirOwn) {
    const std::vector<std::vector<std::string>> sources = {
        {"", "a", "abc"},
        {},
        {"abcd", "abcde", std::string("x\0y", 3)},
        {"", ""},
        {std::string(300, 'z'), "日本語"},
        {"Enemy_Slime"},
    };
    std::size_t texts = 0;
    std::size_t chars = 0;
    for (const auto& source : sources) {
        texts += source.size();
        for (const std::string& text : source) chars += text.size();
    }
    for (const std::size_t asked : {sources.size() - 1, sources.size(), sources.size() + 3}) {
        SCOPED_TRACE(asked);
        std::vector<platform::TextList> lists;
        {
            platform::TextList::Batch batch(asked, texts, chars);
            for (const auto& source : sources) {
                batch.Begin(source.size());
                for (const std::string& text : source) batch.Add(text);
                lists.push_back(batch.Take());
            }
            // A list taken and dropped before the batch is done.
            batch.Begin(0);
            platform::TextList dropped = batch.Take();
        }
        for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(Texts(lists[i]), sources[i]) << i;
        EXPECT_EQ(lists[0], platform::TextList({"", "a", "abc"}));
        EXPECT_TRUE(lists[1].empty());

        // Copies outlive the lists they came from and every sibling.
        platform::TextList kept = lists[2];
        platform::TextList last = lists.back();
        lists[2] = lists[4];
        EXPECT_EQ(Texts(lists[2]), sources[4]);
        lists.clear();
        EXPECT_EQ(Texts(kept), sources[2]);
        EXPECT_EQ(Texts(last), sources.back());
        kept = std::move(last);
        EXPECT_EQ(Texts(kept), sources.back());
    }
}

}  // namespace
