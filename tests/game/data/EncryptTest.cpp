/*
 * Checks the cipher from pass phrase to bytes: known answers, round trips in text and byte form,
 * how a key becomes sixteen bytes, and how bad input and bad settings are reported. The loaded
 * pass phrase is state shared by the static calls, so LoadPassword must succeed before Enc or Dec
 * can work. The fixture loads it before each of its tests and again after, and the settings test,
 * which breaks it on purpose, ends by loading the default settings again.
 */
#include "game/data/Encrypt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/codec/Base64.h"
#include "support/TemporaryDirectory.h"

namespace {

class EncryptTest : public testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so a missing setting shows up once,
    // here, and not as a string of cipher failures.
    void SetUp() override { ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready); }
    void TearDown() override { Encrypt::LoadPassword(); }
};

// Known answers computed outside the game with the key material of the
// deployed pass phrase, so they pin both the setting and the rule.
TEST_F(EncryptTest, EdgeCasesOfTheTextAndByteForms) {
    const struct {
        const char* name;
        std::string plain;
        const char* knownAnswer;  // nullptr: round trip only
    } cases[] = {
        {"empty", "", "B37bYMqWgoMSHJ1D5re5RA=="},
        {"short", "abc", "WA9/0ZW+WZEHHtzPPR5LUA=="},
        {"one block", "0123456789abcdef", "0CKOkkGfunyLE4ZphWCFmN97F9MnlPFFM4v8ARE6+IU="},
        {"japanese", "こんにちは、世界", "ckDGqyuiztmFvfw42LeY2wcnZKb6honm7UD00Nv0xVI="},
        {"korean", "안녕하세요, 세계", nullptr},
        {"chinese", "你好，世界", nullptr},
        {"long", std::string(1000, 'x') + "末尾", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = Encrypt::Enc(std::string_view(c.plain));
        ASSERT_TRUE(text);
        if (c.knownAnswer) {
            EXPECT_EQ(*text, c.knownAnswer);
        }
        EXPECT_EQ(Encrypt::Enc(std::string_view(c.plain)), text) << "same input, same output";
        EXPECT_EQ(Encrypt::Dec(std::string_view(*text)), c.plain);

        auto bytes = Encrypt::Enc(platform::AsBytes(c.plain));
        ASSERT_TRUE(bytes);
        // Padding adds 1 to 16 bytes, so a text that fills its last block gains a whole extra one:
        // 0 bytes give 16, 3 give 16, and 16 give 32.
        EXPECT_EQ(bytes->size(), 16 * (c.plain.size() / 16 + 1));
        auto back = Encrypt::Dec(platform::ByteView(*bytes));
        ASSERT_TRUE(back);
        EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    }
    // The single padding block of 16 bytes takes 24 characters in Base64.
    EXPECT_EQ(Encrypt::Enc(std::string_view(""))->size(), 24u);
}

TEST(EncryptKeyMaterial, FirstSixteenUtf8BytesZeroFilled) {
    const auto plain = platform::AsBytes("hello");
    // Passes the key in the IV position too. The comparison below gives an empty IV and spells out
    // two of the zero bytes, with an explicit length because the literal would otherwise end at
    // the first one.
    auto encipher = [&](std::string_view key) { return Encrypt::AesEncrypt(plain, 128, 128, key, key); };

    // Short key: zero filled (checked against the command-line tool).
    EXPECT_EQ(encipher("abc"), Encrypt::AesEncrypt(plain, 128, 128, "", std::string_view("abc\0\0", 5)));
    auto shortKey = encipher("abc");
    ASSERT_TRUE(shortKey);
    EXPECT_EQ(platform::Base64::Encode(*shortKey), "3G8E8Mq/J9QzUbl/kZpw0A==");
    // Long key: cut after the sixteenth byte, even inside a character.
    EXPECT_EQ(encipher("0123456789abcdefIGNORED"), encipher("0123456789abcdef"));
    const std::string kana = "ああああああ";  // 18 bytes
    // Each character takes 3 bytes, so the cut at 16 keeps five characters and the first byte of
    // the sixth.
    EXPECT_EQ(encipher(kana), encipher(kana.substr(0, 16)));
    // Dropping that lone byte changes the result, which proves that the cut falls at 16 bytes and
    // not back at the last whole character.
    EXPECT_NE(encipher(kana), encipher(kana.substr(0, 15)));

    auto material = Encrypt::KeyMaterial("ab");
    EXPECT_EQ(material[0], 'a');
    EXPECT_EQ(material[1], 'b');
    for (std::size_t i = 2; i < material.size(); ++i) EXPECT_EQ(material[i], 0) << i;
}

TEST(EncryptKeyMaterial, TheIvArgumentIsIgnored) {
    const auto plain = platform::AsBytes("some record");
    EXPECT_EQ(Encrypt::AesEncrypt(plain, 128, 128, "anything at all", "key"),
              Encrypt::AesEncrypt(plain, 128, 128, "key", "key"));
    // A first size of 256 is answered with an empty result, not with a cipher of another strength.
    EXPECT_FALSE(Encrypt::AesEncrypt(plain, 256, 128, "key", "key"));
}

TEST_F(EncryptTest, DecipheringBadInputFails) {
    // 19 bytes are padded to 32, two blocks, which gives the cases below a block boundary to cut
    // at.
    auto valid = Encrypt::Enc(platform::AsBytes("0123456789abcdefXYZ"));
    ASSERT_TRUE(valid);
    ASSERT_EQ(valid->size(), 32u);

    const struct {
        const char* name;
        platform::Bytes bytes;
    } byteCases[] = {
        {"empty", {}},
        {"partial block", platform::Bytes(valid->begin(), valid->begin() + 15)},
        {"block and a half", platform::Bytes(valid->begin(), valid->begin() + 24)},
        {"padding block dropped", platform::Bytes(valid->begin(), valid->begin() + 16)},
    };
    // 15 and 24 bytes are not whole blocks. The first 16 bytes alone are one, but its text ends in
    // 'f' (102), which is no padding length from 1 to 16, so the padding check has to catch it.
    for (const auto& c : byteCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Encrypt::Dec(platform::ByteView(c.bytes)));
    }

    // One text lacks its last padding sign. The run of A's is well-formed Base64 but decodes to 15
    // bytes, one short of a block, so it must fail in the cipher step and not in the decoder.
    const char* textCases[] = {"not base64 at all", "B37bYMqWgoMSHJ1D5re5RA=", "AAAAAAAAAAAAAAAAAAAA", "=="};
    for (const char* text : textCases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Encrypt::Dec(std::string_view(text)));
    }
}

TEST(EncryptPassword, AMissingOrEmptySettingLeavesTheCipherUnusable) {
    TemporaryDirectory dir;
    const struct {
        const char* name;
        const char* content;  // nullptr: no file
        Encrypt::PasswordStatus expected;
    } cases[] = {
        {"no file", nullptr, Encrypt::PasswordStatus::SettingsMissing},
        {"not json", "CipherPassPhrase=x", Encrypt::PasswordStatus::SettingsMalformed},
        {"no key", "{\"Other\":\"x\"}", Encrypt::PasswordStatus::SettingMissing},
        {"empty", "{\"CipherPassPhrase\":\"\"}", Encrypt::PasswordStatus::SettingMissing},
        {"not a string", "{\"CipherPassPhrase\":12}", Encrypt::PasswordStatus::SettingMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".json");
        if (c.content) std::ofstream(path) << c.content;
        EXPECT_EQ(Encrypt::LoadPassword(path), c.expected);
        // Holds even when an earlier test had loaded a phrase: a failed load must not leave the
        // old one in use.
        EXPECT_FALSE(Encrypt::HasPassword());
        EXPECT_FALSE(Encrypt::Enc(platform::AsBytes("data")));
        EXPECT_FALSE(Encrypt::Dec(std::string_view("B37bYMqWgoMSHJ1D5re5RA==")));
        // The message has to name the settings path, whatever the kind of failure.
        EXPECT_NE(Encrypt::DescribeFailure(c.expected, path).find(path), std::string::npos);
    }
    // Puts the shared pass phrase back, as this test has no fixture to do it.
    EXPECT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
}

}  // namespace
