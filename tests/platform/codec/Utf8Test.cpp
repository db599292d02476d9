/*
 * Checks that UTF-8 text is counted, cut, walked and built by code point, and what becomes of
 * bytes that form none. Such a byte counts as one character; walking it yields U+FFFD, and Append
 * writes U+FFFD for a surrogate such as 0xd800.
 */
#include "platform/codec/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Utf8;

TEST(Utf8, CountsAndCutsByCharacterNeverByByte) {
    const struct {
        const char* text;
        size_t count;
        size_t cutTo;
        const char* cut;
    } cases[] = {
        {"", 0, 3, ""},
        {"Dizi", 4, 2, "Di"},
        {"ディジィのぼうけん", 9, 6, "ディジィのぼ"},
        {"aé€😀", 4, 3, "aé€"},
        {"ab\xe3\x81", 4, 3, "ab\xe3"},  // a torn tail counts byte by byte
        {"\xff" "x", 2, 1, "\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8::Count(c.text), c.count);
        EXPECT_EQ(Utf8::Cut(c.text, c.cutTo), c.cut);
    }
}

TEST(Utf8, IteratesCodePointsWithTheirByteRanges) {
    std::vector<char32_t> points;
    std::vector<size_t> ends;
    for (Utf8::Char c : Utf8::Chars("a\xe3\x81\x82\xc0z")) {
        points.push_back(c.codePoint);
        ends.push_back(c.end);
    }
    EXPECT_EQ(points, (std::vector<char32_t>{U'a', U'あ', 0xfffd, U'z'}));
    // Each end is the offset just past the character: a ends at 1, the three-byte あ at 4, the
    // stray 0xc0 at 5 and z at 6.
    EXPECT_EQ(ends, (std::vector<size_t>{1, 4, 5, 6}));
}

TEST(Utf8, AppendEncodesEveryLengthAndReplacesWhatIsNoCharacter) {
    std::string out;
    for (char32_t cp : {U'A', U'é', U'ぼ', U'😀', char32_t{0xd800}}) Utf8::Append(out, cp);
    EXPECT_EQ(out, "Aéぼ😀\xef\xbf\xbd");
}

}  // namespace
