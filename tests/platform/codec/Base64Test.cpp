#include "platform/codec/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const platform::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(platform::Base64::Encode(platform::AsBytes(c.plain)), c.encoded);
        auto decoded = platform::Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(Text(*decoded), c.plain);
    }
}

TEST(Base64, SkipsWhiteSpaceBetweenQuads) {
    auto decoded = platform::Base64::Decode(" Zm9v\r\nYmFy\n");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Text(*decoded), "foobar");
}

TEST(Base64, RejectsTextThatIsNotBase64) {
    const char* cases[] = {
        "Zg=",       // not a multiple of four
        "Zm9v!A==",  // outside the alphabet
        "Zm-v",      // the URL-safe alphabet is not ours
        "Z===",      // too much fill
        "=Zm9",      // fill at the start
        "Zm=v",      // fill inside
        "Zg==Zg==",  // fill before more data
        "Zm9vYg=a",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(platform::Base64::Decode(text));
    }
}

}  // namespace
