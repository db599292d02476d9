/*
 * Holds the streaming JSON reader to the answers of nlohmann's tree parser. A text goes through
 * both, each fills a record of the same type, and the two records are dumped back to JSON and
 * compared as strings; where the tree gives none, the stream must give none too. Hand-written
 * texts and a folder of suite files feed that comparison. The remaining tests cover what the tree
 * cannot show: ownership of shared records, the limit on their memory, and the report of a key at
 * the root.
 */
#include "platform/codec/JsonStreamReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/codec/JsonSharedRecord.h"
#include "support/TestPaths.h"

namespace json_stream_reader_test {

enum class Kind : int { Plain = 0, Rare = 1 };

struct Inner {
    // The defaults are neither zero nor empty, so a field that was absent from the text can be
    // told from one that was read as 0 or "".
    int X = 1;
    std::string Name = "inner";
};
RECORD_FIELDS(Inner, X, Name)

struct Every {
    // One field for each kind of value the reader has to fill: numbers of several widths, an enum,
    // optionals, lists, and records held by value and by pointer. A type missing here is not
    // compared with the tree at all.
    bool Flag = false;
    Kind Type = Kind::Plain;
    std::int64_t Big = 0;
    std::uint64_t Huge = 0;
    std::int8_t Small = 0;
    float Value = 0.0f;
    double Wide = 0.0;
    std::string Text;
    std::optional<std::string> Maybe;
    std::vector<double> Numbers;
    std::vector<std::string> Texts;
    std::vector<bool> Flags;
    std::vector<Inner> Records;
    std::vector<std::shared_ptr<Inner>> Shared;
    std::shared_ptr<Inner> One;
    Inner Nested;
    platform::TextList Names;
    platform::OptionalText Said;
};
RECORD_FIELDS(Every, Flag, Type, Big, Huge, Small, Value, Wide, Text, Maybe, Numbers, Texts, Flags, Records, Shared,
              One, Nested, Names, Said)

// What the tree parser and its adapter make of a text: the record, or none.
std::optional<std::string> ByTree(const std::string& text) {
    // With exceptions off, a syntax error gives a discarded value. That is no object either, so
    // the next line answers none for broken text as well as for a root such as [1,2].
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    try {
        Every record;
        // Throws when a value does not fit its field, for example a string for Big. The catch
        // turns that into none, so a type mismatch and a syntax error count as the same answer.
        from_json(document, record);
        // The ordered form keeps the fields in the order they are written, so equal records give
        // equal strings.
        nlohmann::ordered_json dump = record;
        return dump.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> ByStream(const std::string& text) {
    Every record;
    if (!platform::JsonStreamReader(text).ReadDocument(record)) return std::nullopt;
    nlohmann::ordered_json dump = record;
    return dump.dump();
}

void ExpectSameAsTree(const std::string& text) {
    const auto tree = ByTree(text);
    const auto stream = ByStream(text);
    // Whether a record came out at all is compared first, since *stream may be read only when it
    // holds one. A failed ASSERT leaves just this helper, and the caller goes on with its next
    // text.
    ASSERT_EQ(stream.has_value(), tree.has_value()) << text.substr(0, 200);
    if (tree) {
        EXPECT_EQ(*stream, *tree);
    }
}

TEST(JsonStreamReader, ReadsWhatTheTreeAdapterReads) {
    // Five thousand nested lists under a key the record lacks: the reader must get past a deep
    // value it does not keep.
    const std::string deep = "{\"u\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
    // Repeated keys matter most here. The tree keeps the last value of a key, so
    // {"Big":"text","Big":5} reads as 5 while the reverse order fails; a reader that gave up at
    // the first mismatch would differ. The number cases sit at the edges of their types, such as
    // 127 and 128 for Small. Texts with a NUL inside are built with an explicit length, because a
    // plain literal would end at the NUL: {"Big":1} is 9 characters, and 10 takes in the NUL after
    // it.
    const std::string cases[] = {
        R"({"Records":[{"Name":"n"}],"Value":2.5,"Flag":true,"Shared":[{"X":4},null],"Type":1})",
        R"({"a":{"b":[1,{"c":null}]},"Text":"t","d":-1e300,"e":"\u00e9","f":true,"g":[]})",
        R"({"Value":1.5,"Text":"first","Value":2.5,"Text":"second"})",
        R"({"Big":"text","Big":5})",
        R"({"Big":5,"Big":"text"})",
        R"({"Nested":{"X":"bad"},"Nested":{"X":2}})",
        R"({"Records":[{"X":"bad"}],"Records":[]})",
        R"({"Nested":{"X":1},"Nested":{"Name":"only"}})",
        "\xEF\xBB\xBF{\"Big\":3}",
        "\xEF\xBB{\"Big\":3}",
        R"({"Unknown":123456789012345678901234567890,"Big":1})",
        R"({"Value":123456789012345678901234567890,"Wide":-98765432109876543210})",
        R"({"Huge":123456789012345678901234567890})",
        R"({"Huge":18446744073709551615,"Big":-9223372036854775808})",
        R"({"Big":-9223372036854775809})",
        R"({"Big":9223372036854775808})",
        R"({"Value":-0,"Big":-0,"Huge":-0.0,"Wide":-0.0})",
        R"({"Value":1e-400,"Wide":4.9e-324})",
        R"({"Wide":1e400})",
        R"({"u":1e400})",
        R"({"Value":1e39})",
        R"({"Small":127,"Type":4294967295})",
        R"({"Small":128})",
        R"({"Small":-128.0,"Big":4.0,"Huge":1e3,"Type":7.0})",
        R"({"Big":4.5,"Huge":0.5})",
        R"({"Huge":-0.5})",
        R"({"Huge":-1})",
        R"({"Text":null,"Maybe":null,"Numbers":null,"Records":[null],"Shared":[null],"Nested":null,"One":null})",
        R"({"One":{"X":3}})",
        R"({"Flag":null})",
        R"({"Flags":[true,1]})",
        R"({"Texts":["a",2]})",
        R"({"Names":["",null,"a text longer than a short string","\u00e9\ud83d\ude00\n"]})",
        R"({"Names":["one",2,"three"],"Names":["four"]})",
        R"({"Names":["one"],"Names":["two",{"x":[1]}]})",
        R"({"Names":"one"})",
        R"({"Names":null,"Names":[]})",
        R"({"Names":["a",)",
        R"({"Names":["a" "b"]})",
        R"({"Names":[1,"\x"]})",
        R"({"Said":"","Maybe":""})",
        R"({"Said":"a said text long enough to be held away from its record \u00e9\ud83d\ude00\n"})",
        R"({"Said":"first","Said":null})",
        R"({"Said":7,"Said":"second"})",
        R"({"Said":"first","Said":["x"]})",
        R"({"Said":{"a":"b"}})",
        R"({"Said":"\ud800"})",
        R"({"Numbers":[1,-2,3.5e2,18446744073709551616]})",
        " \n\t{ \"Big\" : 2 } \r\n",
        R"({"Big":1} x)",
        R"({"Big":1},)",
        R"({"Big":1,})",
        R"({"Big":1 "Huge":2})",
        R"({"Texts":["a",]})",
        R"({"Numbers":[01]})",
        R"({"Numbers":[1.]})",
        R"({"Numbers":[.5]})",
        R"({"Numbers":[1e]})",
        R"({"Numbers":[+1]})",
        R"({"Numbers":[-]})",
        R"({"Flag":tru})",
        R"({"Flag":truex})",
        R"({"u":nul})",
        "{\"Text\":\"\xff\"}",
        "{\"u\":\"\xed\xa0\x80\"}",
        "{\"u\":\"\xf4\x90\x80\x80\"}",
        "{\"u\":\"\xc0\xaf\"}",
        "{\"Text\":\"a\x01z\"}",
        "{\"Text\":\"a\x7f\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80\"}",
        R"({"Text":"\ud800"})",
        R"({"Text":"\udc00"})",
        R"({"Text":"\ud800\u0041"})",
        R"({"Text":"\ud83d\ude00 \u0000 \/ \b\f\n\r\t \"\\"})",
        R"({"Text":"\x"})",
        R"({"Text":"\u12"})",
        R"({"\u0054ext":"escaped key"})",
        "{\"T\xc3\xa9xt\":1}",
        R"({"Text":"unterminated)",
        std::string("{\"Big\":1}\0", 10),
        std::string("{\"Big\":1} \0 x", 13),
        std::string("{\"Big\":1\0}", 10),
        std::string("\0{\"Big\":1}", 10),
        std::string("{\"Text\":\"a\0b\"}", 14),
        "",
        "   ",
        "[1,2]",
        "\"text\"",
        "{",
        R"({"Big")",
        R"({"Big":})",
        R"({Big:1})",
        deep,
    };
    for (const std::string& text : cases) {
        // Cut short so that the deep case does not flood the output with brackets.
        SCOPED_TRACE(text.substr(0, 80));
        ExpectSameAsTree(text);
    }
}

// Every file of the suite at the root, and as the value of an unknown key,
// a list of numbers, a list of strings, a text list and an optional text: the same
// answer as the tree's.
TEST(JsonStreamReader, AnswersTheJsonTestSuiteAsTheTreeParserDoes) {
    const std::filesystem::path folder = testsupport::TestDataDirectory() / "JSONTestSuite" / "test_parsing";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        // Binary mode keeps the bytes as they are; a changed line end or control character would
        // alter what is tested.
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++files;
        ExpectSameAsTree(text);
        for (const char* key : {"u", "Numbers", "Texts", "Names", "Said"})
            ExpectSameAsTree("{\"" + std::string(key) + "\":" + text + "}");
    }
    // A folder that is there but empty or cut down would otherwise pass without comparing much.
    EXPECT_GT(files, 300);
}

TEST(JsonStreamReader, SharedRecordsOfAListAreDistinctAndOutliveTheList) {
    std::string text = R"({"Shared":[)";
    // Two whole multiples of SharedBlock and three more, so the list crosses that size twice and
    // does not end on a multiple of it.
    const int count = static_cast<int>(platform::JsonStreamReader::SharedBlock) * 2 + 3;
    for (int i = 0; i < count; ++i) text += (i ? ",{\"X\":" : "{\"X\":") + std::to_string(i) + "}";
    text += "]}";
    std::shared_ptr<Inner> kept;
    {
        Every record;
        ASSERT_TRUE(platform::JsonStreamReader(text).ReadDocument(record));
        ASSERT_EQ(record.Shared.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(record.Shared[i], nullptr);
            EXPECT_EQ(record.Shared[i]->X, i);
            // The text gives only X, so Name shows that each element started from the defaults of
            // Inner.
            EXPECT_EQ(record.Shared[i]->Name, "inner");
            if (i > 0) {
                EXPECT_NE(record.Shared[i], record.Shared[i - 1]);
            }
        }
        // Only this pointer is left once the record is gone. Reading X after the scope shows that
        // one element keeps its own memory alive without the list.
        kept = record.Shared[count - 1];
    }
    EXPECT_EQ(kept->X, count - 1);
}

TEST(JsonStreamReader, RefusesSharedRecordsBeyondItsRoom) {
    const std::string text = R"({"Shared":[{},{"X":2},null,{}]})";
    // The room is counted for all four elements, the null one too: a pointer and an Inner each.
    // With 16 bytes for the pointer and 40 for Inner that is 4 * 56 = 224, so 224 must succeed and
    // 223 must fail.
    const std::size_t needed = 4 * (sizeof(std::shared_ptr<Inner>) + sizeof(Inner));
    for (const std::size_t room : {needed, needed - 1}) {
        SCOPED_TRACE(room);
        Every record;
        platform::JsonStreamReader reader(text);
        // Has to be set before ReadDocument, which is where the room is used up.
        reader.LimitSharedRoom(room);
        EXPECT_EQ(reader.ReadDocument(record), room == needed);
    }
}

TEST(JsonStreamReader, TellsWhetherTheRootHadAKey) {
    const struct {
        const char* Text;
        bool Found;
    } cases[] = {
        {R"({"Big":1,"Marker":null})", true},
        {R"({"Big":1})", false},
        {R"({"Nested":{"Marker":1}})", false},
        {R"({"Ma\u0072ker":2})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Every record;
        platform::JsonStreamReader reader(c.Text);
        ASSERT_TRUE(reader.ReadDocument(record, "Marker"));
        EXPECT_EQ(reader.RootKeyFound(), c.Found);
    }
}

}  // namespace json_stream_reader_test
