/*
 * Checks how records declared with RECORD_FIELDS are written as JSON and read back, and that bad
 * input comes back as an empty result. Much of it is a comparison: the same text goes through
 * Deserialize and through ParseObject followed by from_json, and the two records are compared by
 * their TreeDump text, with the tree as the reference. Some tests put a byte-order mark before the
 * text to reach the stream reader as well as the fast one. The record types give their fields
 * telling defaults, sizes or name lengths, so that a wrong path shows in the values.
 */
#include "game/data/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/MessageTextSystem.h"
#include "platform/codec/JsonSharedRecord.h"
#include "platform/device/FileSystem.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPaths.h"

namespace json_serializer_test {

// The gap before Legend makes the written number tell: it must be the enumerator's value, 7, and
// not its position, 2.
enum class Kind : int { Plain = 0, Rare = 1, Legend = 7 };

// Both defaults differ from zero and the empty text, so a field left alone by the reader can be
// told from one that was cleared. Reading {"X":9} must leave Name as "inner".
struct Inner {
    int X = 1;
    std::string Name = "inner";
};
RECORD_FIELDS(Inner, X, Name)

struct Base {
    int Id = 0;
};
RECORD_FIELDS(Base, Id)

struct Sample : Base {
    Inner Nested;
    std::vector<Inner> List;
    Kind Type = Kind::Plain;
    std::int64_t VersionDate = 0;
    // The default tells an absent key from a null one: without the key this text stays, while
    // "Missing":null gives the empty text.
    std::string Missing = "constructor default";
    float Ratio = 0.5f;
    std::optional<std::string> Note;
};
// The base's fields come first and then these in the order listed, which is the order of the keys
// in the output. Moving a name here changes the bytes written.
RECORD_FIELDS_DERIVED(Sample, Base, Nested, List, Type, VersionDate, Missing, Ratio, Note)

std::string Text(const platform::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Leaves Missing and Note untouched, so the written text also shows what a default and an optional
// without a value look like.
Sample MakeSample() {
    Sample s;
    s.Id = 12;
    s.Nested = {5, "gem"};
    s.List = {{2, "a"}, {3, "b"}};
    s.Type = Kind::Legend;
    s.VersionDate = 9007199254740993LL;  // above 2^53: must not pass through a double
    // Widened to a double this float is 0.10000000149011612, so an output of plain 0.1 shows that
    // the digits were chosen for a float.
    s.Ratio = 0.1f;
    return s;
}

TEST(JsonSerializer, WritesCompactJsonInDeclarationOrderBaseFirst) {
    auto bytes = Norvik::JsonSerializer::Serialize(MakeSample());
    ASSERT_TRUE(bytes);
    // The whole text is compared, so stray whitespace, a changed key order or a dropped field
    // would fail. Note has no value and is still written, as null.
    EXPECT_EQ(
        Text(*bytes),
        R"({"Id":12,"Nested":{"X":5,"Name":"gem"},"List":[{"X":2,"Name":"a"},{"X":3,"Name":"b"}],)"
        R"("Type":7,"VersionDate":9007199254740993,"Missing":"constructor default","Ratio":0.1,"Note":null})");
}

TEST(JsonSerializer, SerializeRefusesTextThatIsNotUtf8) {
    Sample s;
    // The bytes FF and FE occur in no UTF-8 text. The writer must give a failure result here
    // instead of a document that a reader would refuse.
    s.Missing = "\xff\xfe";
    EXPECT_FALSE(Norvik::JsonSerializer::Serialize(s));
}

TEST(JsonSerializer, RoundTripsThroughAnEncipheredFileAndKeepsDefaultsForMissingKeys) {
    // The password comes first, since the file is enciphered below and deciphered again by the
    // loader. The assertion stops the test here if it is not ready, before a failure that would be
    // harder to place.
    ASSERT_EQ(Encrypt::LoadPassword(), Encrypt::PasswordStatus::Ready);
    TemporaryDirectory dir;
    const std::string path = dir.File("record.json");

    // Written by hand without "Missing" and with a key the record does not know.
    const std::string json =
        R"({"Id":12,"Nested":{"X":5,"Name":"gem"},"List":[{"X":2,"Name":"a"},{"X":3,"Name":"b"}],)"
        R"("Type":7,"VersionDate":9007199254740993,"Ratio":0.1,"Note":"hi","Unknown":[1,2]})";
    auto cipher = Encrypt::Enc(platform::AsBytes(json));
    ASSERT_TRUE(cipher);
    ASSERT_TRUE(platform::FileSystem::WriteAtomic(path, *cipher));

    platform::Bytes plain;
    auto loaded = Norvik::JsonSerializer::LoadFromJson<Sample>(path, plain);
    ASSERT_EQ(loaded.Status, Norvik::LoadStatus::Loaded);
    // The second argument receives the deciphered text as it stood in the file. It still has the
    // "Unknown" key, so it cannot be the record written out again.
    EXPECT_EQ(Text(plain), json);
    const Sample& s = *loaded.Record;
    EXPECT_EQ(s.Id, 12);
    EXPECT_EQ(s.Nested.X, 5);
    EXPECT_EQ(s.Nested.Name, "gem");
    ASSERT_EQ(s.List.size(), 2u);
    EXPECT_EQ(s.List[1].Name, "b");
    EXPECT_EQ(s.Type, Kind::Legend);
    EXPECT_EQ(s.VersionDate, 9007199254740993LL);
    EXPECT_EQ(s.Missing, "constructor default");
    EXPECT_EQ(s.Ratio, 0.1f);
    EXPECT_EQ(s.Note, "hi");

    // And back out through the writer: the same record, the same bytes.
    platform::Bytes written;
    // Saving to the same path replaces the file written by hand, so the next load can only see
    // what the writer produced.
    ASSERT_TRUE(Norvik::JsonSerializer::SaveToJson(path, s, written));
    auto again = Norvik::JsonSerializer::DeserializeDec<Sample>(path);
    ASSERT_TRUE(again);
    // Sample has no equality operator, so the two records are compared by the bytes they serialize
    // to.
    EXPECT_EQ(Norvik::JsonSerializer::Serialize(*again), Norvik::JsonSerializer::Serialize(s));
}

TEST(JsonSerializer, NestedRecordsPresentInTheDocumentStartFresh) {
    auto s = Norvik::JsonSerializer::Deserialize<Sample>(platform::AsBytes(R"({"Nested":{"X":9}})"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Nested.X, 9);
    EXPECT_EQ(s->Nested.Name, "inner");  // Inner's own default, not the parent's
}

// A parent whose nested records start from defaults of its own, beside one
// that starts from the nested type's: a record present in the document
// starts from the type's defaults either way, in both readers, and a record
// given twice keeps nothing of its first value.
struct Parents {
    // These values differ from Inner's own 1 and "inner", so each result below shows which set of
    // defaults the record started from.
    Inner Own{5, "the parent's"};
    Inner Plain;
    std::vector<Inner> List;
    std::optional<Inner> Maybe;
    std::vector<std::shared_ptr<Inner>> Shared;
};
RECORD_FIELDS(Parents, Own, Plain, List, Maybe, Shared)

TEST(JsonSerializer, NestedRecordsStartFromTheirTypesDefaultsWhateverTheParentGives) {
    // An absent "Own" keeps the parent's 5 and "the parent's", while a present one starts over
    // from Inner: {"X":9} gives 9 and "inner". In the third case the second "Own" has only X, so
    // the name "a" from the first must be gone. A null also counts as present and gives Inner's
    // defaults.
    const struct {
        const char* Json;
        int OwnX;
        const char* OwnName;
        int PlainX;
        const char* PlainName;
    } cases[] = {
        {R"({})", 5, "the parent's", 1, "inner"},
        {R"({"Own":{"X":9},"Plain":{"X":3}})", 9, "inner", 3, "inner"},
        {R"({"Own":{"Name":"a"},"Own":{"X":2}})", 2, "inner", 1, "inner"},
        {R"({"Plain":{"Name":"a"},"Plain":{"X":2}})", 5, "the parent's", 2, "inner"},
        {R"({"Own":null,"Plain":{"Name":"b"}})", 1, "inner", 1, "b"},
    };
    for (const auto& c : cases) {
        // Each text is read bare and again behind the UTF-8 byte-order mark, so that both readers
        // have to give the same values.
        for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
            SCOPED_TRACE(mark + c.Json);
            const auto read = Norvik::JsonSerializer::Deserialize<Parents>(platform::AsBytes(mark + c.Json));
            ASSERT_TRUE(read);
            EXPECT_EQ(read->Own.X, c.OwnX);
            EXPECT_EQ(read->Own.Name, c.OwnName);
            EXPECT_EQ(read->Plain.X, c.PlainX);
            EXPECT_EQ(read->Plain.Name, c.PlainName);
        }
    }
    const auto lists = Norvik::JsonSerializer::Deserialize<Parents>(
        platform::AsBytes(R"({"List":[{"X":2},{}],"Maybe":{"X":4},"Shared":[{"Name":"s"},null]})"));
    ASSERT_TRUE(lists);
    ASSERT_EQ(lists->List.size(), 2u);
    EXPECT_EQ(lists->List[0].Name, "inner");
    EXPECT_EQ(lists->List[1].X, 1);
    ASSERT_TRUE(lists->Maybe);
    EXPECT_EQ(lists->Maybe->X, 4);
    EXPECT_EQ(lists->Maybe->Name, "inner");
    ASSERT_EQ(lists->Shared.size(), 2u);
    EXPECT_EQ(lists->Shared[0]->X, 1);
    // A null in a list of shared records becomes a record with the type's defaults, not a null
    // pointer, so the element can be dereferenced.
    EXPECT_EQ(lists->Shared[1]->Name, "inner");
}

TEST(JsonSerializer, BadDocumentsAreFailureResults) {
    // The cases mix broken syntax with well-formed JSON that does not fit the fields. 3000000000
    // is above the largest 32-bit int, 2147483647, and must not wrap. 4294967296 is 2^32, which
    // cut to 32 bits would be 0 and pass as Kind::Plain. 1e300 is far beyond the largest float,
    // about 3.4e38. The long runs of brackets must end in a failure result as well, not in an
    // exhausted stack.
    const struct {
        const char* name;
        std::string json;
    } cases[] = {
        {"empty", ""},
        {"not json", "hello"},
        {"truncated", R"({"Id":12,"Nested":{"X")"},
        {"not an object", "[1,2,3]"},
        {"string for int", R"({"Id":"12"})"},
        {"number for string", R"({"Missing":3})"},
        {"number for record", R"({"Nested":3})"},
        {"object for list", R"({"List":{}})"},
        {"wrong element", R"({"List":[{"X":"no"}]})"},
        {"int overflow", R"({"Id":3000000000})"},
        {"negative overflow", R"({"Id":-3000000000})"},
        {"float overflow into int", R"({"Id":1e300})"},
        {"float overflow", R"({"Ratio":1e300})"},
        {"enum overflow", R"({"Type":4294967296})"},
        {"bool for int", R"({"Id":true})"},
        {"deep nesting", std::string(10000, '[') + std::string(10000, ']')},
        {"deep nesting in a field", "{\"Unknown\":" + std::string(5000, '{') + "}"},
        {"trailing garbage", R"({"Id":1} x)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Norvik::JsonSerializer::Deserialize<Sample>(platform::AsBytes(c.json)));
    }
    // The other side of the limit: 2.0 is taken for an int, and null is taken for an optional, a
    // text, a list and a record. Null clears Missing to the empty text even though its default is
    // another one, while Nested falls back to Inner's defaults.
    auto lenient = Norvik::JsonSerializer::Deserialize<Sample>(
        platform::AsBytes(R"({"Id":2.0,"Note":null,"Missing":null,"List":null,"Nested":null})"));
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->Id, 2);
    EXPECT_FALSE(lenient->Note);
    EXPECT_EQ(lenient->Missing, "");
    EXPECT_TRUE(lenient->List.empty());
    EXPECT_EQ(lenient->Nested.Name, "inner");
}

// A vector with room to spare is parsed where it lies: the bytes past its
// size are read by the parser but never count, whatever they hold.
TEST(JsonSerializer, ADocumentIsItsBytesAloneWhateverFollowsThemInTheirBuffer) {
    // In each cut case json and after join into a document that would read. With {"Id":1 followed
    // by 2} a reader running past the end would see a valid Id of 12, so success there means that
    // it used bytes which are not part of the document.
    const struct {
        const char* name;
        std::string json;
        std::string after;  // in the buffer's spare room
        bool reads;
    } cases[] = {
        {"whole", R"({"Id":7,"Nested":{"X":2,"Name":"gem"}})", std::string(200, '}'), true},
        {"text ending at the last byte", R"({"Missing":"end"})", R"("}xx)", true},
        {"cut in a text", R"({"Missing":"ab)", std::string("c\"}") + std::string(100, ' '), false},
        {"cut after a value", R"({"Id":7)", "}" + std::string(100, ' '), false},
        {"cut in a literal", R"({"Note":nu)", "ll}" + std::string(100, ' '), false},
        {"cut in a number", R"({"Id":1)", "2}" + std::string(100, ' '), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Bytes bytes(c.json.begin(), c.json.end());
        // Appending the extra bytes and then shrinking leaves them in the vector's spare room,
        // because a resize to a smaller size keeps the storage. The assertion on the capacity
        // confirms that the room is there before the reader gets the vector.
        bytes.insert(bytes.end(), c.after.begin(), c.after.end());
        bytes.resize(c.json.size());
        ASSERT_GE(bytes.capacity() - bytes.size(), c.after.size());
        const auto inPlace = Norvik::JsonSerializer::Deserialize<Sample>(bytes);
        // Reads the same document from its own string, without the planted bytes behind it, as the
        // answer to compare with.
        const auto copied = Norvik::JsonSerializer::Deserialize<Sample>(platform::AsBytes(c.json));
        EXPECT_EQ(inPlace.has_value(), c.reads);
        EXPECT_EQ(copied.has_value(), c.reads);
        if (inPlace && copied) {
            EXPECT_EQ(Text(*Norvik::JsonSerializer::Serialize(*inPlace)),
                      Text(*Norvik::JsonSerializer::Serialize(*copied)));
        }
    }
}

// Every kind of field a record may hold.
struct AllKinds {
    bool Flag = false;
    Kind Type = Kind::Plain;
    std::int64_t Big = 0;
    std::uint64_t Huge = 0;
    float Value = 0.0f;
    std::string Text;
    std::optional<std::string> Maybe;
    std::vector<int> Numbers;
    std::vector<bool> Flags;
    std::vector<Inner> Records;
    std::vector<std::shared_ptr<Inner>> Shared;
    Inner Nested;
    platform::TextList Names;
    platform::OptionalText Said;
};
RECORD_FIELDS(AllKinds, Flag, Type, Big, Huge, Value, Text, Maybe, Numbers, Flags, Records, Shared, Nested, Names,
              Said)

std::string TreeDump(const AllKinds& record) {
    // The assignment goes through the record's tree adapter. An ordered_json keeps the keys in the
    // order they were added, where a plain json would sort them by name, so the dump can be
    // compared with the writer's output byte for byte.
    nlohmann::ordered_json tree = record;
    return tree.dump();
}

TEST(JsonSerializer, TheStreamingWriterWritesWhatTheTreeDumps) {
    // The values cover both zeros, sizes where the notation may change to an exponent, and the
    // ends of the float range. JSON has no number for infinity or NaN; the tree dumps them as
    // null, so the writer has to do the same.
    const float floats[] = {0.0f,   -0.0f,   1.0f,     0.1f,    -2.25f,   12.5f,   200.25f,  1e-4f,   1e-5f,
                            3.5e-7f, 1e15f,  1e16f,    1e20f,   -1e-30f,  16777216.0f, 123456.79f, 0.3333333f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // The text of control characters starts with a NUL, so its length of 4 is given. Built from
    // the literal alone it would be empty.
    const std::string texts[] = {"", "plain", "quote \" and \\ back", "\b\f\n\r\t", std::string("\0\x01\x1f\x7f", 4),
                                 "slash / stays", "日本語とÉmoji 😀"};
    for (const float f : floats) {
        for (const std::string& text : texts) {
            AllKinds record;
            record.Flag = true;
            record.Type = Kind::Legend;
            // The ends of both 64-bit ranges need all their digits: a writer that went through a
            // double, or used the signed type for Huge, would print something else.
            record.Big = std::numeric_limits<std::int64_t>::min();
            record.Huge = std::numeric_limits<std::uint64_t>::max();
            record.Value = f;
            record.Text = text;
            // The empty text also stands for no value, here and for Said, so both the null form
            // and the text form of each optional get written.
            record.Maybe = text.empty() ? std::nullopt : std::optional<std::string>(text);
            record.Numbers = {-1, 0, 2147483647};
            record.Flags = {true, false};
            record.Records = {{1, text}, {2, "b"}};
            record.Shared = {std::make_shared<Inner>(Inner{3, "c"}), nullptr};
            record.Names = {text, "", "b"};
            record.Said = text.empty() ? platform::OptionalText() : platform::OptionalText(text + text + text);
            auto bytes = Norvik::JsonSerializer::Serialize(record);
            ASSERT_TRUE(bytes);
            // Stops at the first difference, since the loops make 21 times 7, or 147, records and
            // one fault could repeat in many of them.
            ASSERT_EQ(Text(*bytes), TreeDump(record)) << f;
        }
    }
}

TEST(JsonSerializer, FloatsTheTreePrintsLongTakeTheirShortestFormAndReadBack) {
    // The tree prints these through a double and gives more digits than the
    // float needs; the writer gives the shortest that reads back the same.
    const struct {
        // Floats near 123456792 lie 8 apart: the neighbour below is 123456784. 123456790 is 2 away
        // from the one and 6 from the other, so it reads back as 123456792 with one digit less.
        float Value;
        const char* Written;
    } cases[] = {{123456792.0f, "123456790.0"}, {-1.1872045e20f, "-1.1872045e+20"}, {0.00041014f, "0.00041014"}};
    for (const auto& c : cases) {
        AllKinds record;
        record.Value = c.Value;
        auto bytes = Norvik::JsonSerializer::Serialize(record);
        ASSERT_TRUE(bytes);
        const std::string text = Text(*bytes);
        // The comma closes the match. Without it a longer number that merely starts with the
        // expected digits would pass. Value is not the last field, so a comma does follow it.
        EXPECT_NE(text.find(std::string("\"Value\":") + c.Written + ","), std::string::npos) << text;
        EXPECT_LE(text.size(), TreeDump(record).size());
        auto back = Norvik::JsonSerializer::Deserialize<AllKinds>(*bytes);
        ASSERT_TRUE(back);
        // Compares the bits, which is stricter than ==: that would take 0.0 and -0.0 for the same
        // value.
        EXPECT_EQ(std::memcmp(&back->Value, &c.Value, sizeof(float)), 0) << c.Written;
    }
}

// The document reader against the tree adapter it stands in for: the same
// answer, the same record.
TEST(JsonSerializer, TheDocumentReaderReadsWhatTheTreeAdapterReads) {
    // The enclosing object counts as a level, so 63 lists inside it make 64, the deepest that is
    // read, and 64 lists make 65. The Value forms put a number into the innermost list, so the
    // limit must fall in the same place for empty and filled lists.
    const std::string deep64 = "{\"Unknown\":" + std::string(63, '[') + std::string(63, ']') + "}";
    const std::string deep65 = "{\"Unknown\":" + std::string(64, '[') + std::string(64, ']') + "}";
    const std::string deep64Value = "{\"a\":" + std::string(63, '[') + "0" + std::string(63, ']') + "}";
    const std::string deep65Value = "{\"a\":" + std::string(64, '[') + "0" + std::string(64, ']') + "}";
    // Reads gives the expected answer by itself, so two readers that agree on a wrong one still
    // fail. Of a key given twice, only the last value has to fit its field: {"Big":"text","Big":5}
    // reads, and the same two values the other way round do not. Text that is not valid JSON fails
    // even under a key the record does not know.
    const struct {
        const char* Name;
        std::string Json;
        bool Reads;
    } cases[] = {
        {"keys out of order", R"({"Shared":[{"X":4}],"Value":2.5,"Flag":true,"Records":[{"Name":"n"}],"Type":1})", true},
        {"unknown keys of every kind", R"({"a":{"b":[1,{"c":null}]},"Text":"t","d":-1e300,"e":"\u00e9","f":true})", true},
        {"last of a key given twice wins", R"({"Value":1.5,"Text":"first","Value":2.5,"Text":"second"})", true},
        {"an earlier value of the wrong type is overridden", R"({"Big":"text","Big":5})", true},
        {"a later value of the wrong type fails", R"({"Big":5,"Big":"text"})", false},
        {"nested record given twice", R"({"Nested":{"X":1},"Nested":{"Name":"only"}})", true},
        {"byte-order mark", "\xEF\xBB\xBF{\"Big\":3}", true},
        {"integer beyond 64 bits in an unknown key", R"({"Unknown":123456789012345678901234567890,"Big":1})", true},
        {"integer beyond 64 bits in a float field", R"({"Value":123456789012345678901234567890})", true},
        {"integer beyond 64 bits in an integer field", R"({"Huge":123456789012345678901234567890})", false},
        {"negative zero", R"({"Value":-0,"Big":-0,"Huge":-0.0})", true},
        {"underflow to zero", R"({"Value":1e-400})", true},
        {"whole number with a fraction", R"({"Big":4.0,"Huge":1e3,"Type":7.0})", true},
        {"fraction into an integer", R"({"Big":4.5})", true},
        {"nulls", R"({"Text":null,"Maybe":null,"Numbers":null,"Records":[null],"Shared":[null],"Nested":null})", true},
        {"null for a flag", R"({"Flag":null})", false},
        {"negative for unsigned", R"({"Huge":-1})", false},
        {"list of the wrong elements", R"({"Flags":[true,1]})", false},
        {"64 levels", deep64, true},
        {"65 levels", deep65, false},
        {"64 levels around a value", deep64Value, true},
        {"65 levels around a value", deep65Value, false},
        {"whitespace around", " \n\t{ \"Big\" : 2 } \r\n", true},
        {"invalid UTF-8 in an unknown key", "{\"Unknown\":\"\xff\"}", false},
        {"lone surrogate", R"({"Text":"\ud800"})", false},
        {"paired surrogates", R"({"Text":"\ud83d\ude00"})", true},
        {"texts, empty, long, escaped and null",
         R"({"Names":["","a","a text longer than a short string","\u00e9\n\u0000",null]})", true},
        {"texts given twice", R"({"Names":["one","two"],"Names":["three"]})", true},
        {"texts given twice, the first failing", R"({"Names":["one",2],"Names":["three"]})", true},
        {"texts given twice, the last failing", R"({"Names":["one"],"Names":["two",["x"]]})", false},
        {"a text list of a record", R"({"Names":[{"a":"b"}]})", false},
        {"a text list that is a text", R"({"Names":"one"})", false},
        {"null texts", R"({"Names":null})", true},
        {"no texts", R"({"Names":[]})", true},
        {"optional texts, empty, long and escaped",
         R"({"Said":"","Maybe":"","Said":"a said text too long to be held in place\u00e9\n\u0000"})", true},
        {"a null optional text", R"({"Said":null})", true},
        {"an optional text given twice, the first failing", R"({"Said":1,"Said":"two"})", true},
        {"an optional text given twice, the last failing", R"({"Said":"one","Said":false})", false},
        {"an optional text that is a list", R"({"Said":["one"]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto fast = Norvik::JsonSerializer::Deserialize<AllKinds>(platform::AsBytes(c.Json));
        std::optional<AllKinds> tree;
        // The tree path can fail in two ways: ParseObject gives no document, or from_json throws
        // on a value that does not fit. Both leave tree empty, which is the counterpart of an
        // empty result from Deserialize.
        if (const auto document = Norvik::JsonSerializer::ParseObject(platform::AsBytes(c.Json))) {
            try {
                AllKinds record;
                from_json(*document, record);
                // Reached only when from_json has finished, so a record filled halfway before an
                // exception is not taken for a result.
                tree = std::move(record);
            } catch (const nlohmann::json::exception&) {
            }
        }
        EXPECT_EQ(tree.has_value(), c.Reads);
        // An assertion, because the comparison below dereferences both results once the first is
        // known to be there.
        ASSERT_EQ(fast.has_value(), tree.has_value());
        if (fast) {
            EXPECT_EQ(TreeDump(*fast), TreeDump(*tree));
        }
    }
}

// A record too large to share an allocation with another, and lists the
// document reader fills in place: name lists, and shared records of both sizes.
struct Bulky {
    int X = 0;
    std::string Name;
    // Present only for its size. It is not listed in RECORD_FIELDS, so it is neither read nor
    // written.
    char Padding[1500] = {};
};
RECORD_FIELDS(Bulky, X, Name)

struct Lists {
    std::vector<std::string> Names;
    std::optional<std::string> Maybe;
    platform::OptionalText Said;
    Inner Nested;
    std::vector<std::shared_ptr<Inner>> Small;
    std::vector<std::shared_ptr<Bulky>> Large;
    platform::TextList Items;
    platform::TextList Foes;
};
// The order of this list, not that of the members, is the order of the keys. The two text lists
// stand apart, with other fields between them.
RECORD_FIELDS(Lists, Names, Maybe, Items, Said, Nested, Small, Large, Foes)

std::string TreeDump(const Lists& record) {
    nlohmann::ordered_json tree = record;
    return tree.dump();
}

// Builds a list whose records carry their own index, which the checks on the shared records rely
// on. SharedList(2) gives [{"X":0,"Name":"record number 0"},{"X":1,"Name":"record number 1"}], and
// a count of 0 gives [].
std::string SharedList(std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? "," : "") + std::string(R"({"X":)") + std::to_string(i) + R"(,"Name":"record number )" +
                std::to_string(i) + "\"}";
    return text + "]";
}

// Lists and nested records are filled where they lie; a key given again
// must still leave only its last value, and each shared record must be its
// own, outliving the document that made it.
TEST(JsonSerializer, ListsAndRecordsFilledInPlaceHoldOnlyTheirLastValue) {
    const std::string many = SharedList(70);
    // The repeated keys go from more to less and back, as leftovers would show there: after
    // ["one","two","three"] the list ["four"] must leave one name, not three. A failing first
    // value must not spoil the second either, while a failing last value refuses the whole
    // document.
    const struct {
        const char* Name;
        std::string Json;
        bool Reads;
    } cases[] = {
        {"names, some long, and a null", R"({"Names":["a","a name longer than the short form",null,""]})", true},
        {"names given twice", R"({"Names":["one","two","three"],"Names":["four"]})", true},
        {"a list given twice, the first of the wrong elements", R"({"Names":[1,"x"],"Names":["y"]})", true},
        {"a list given twice, the last of the wrong elements", R"({"Names":["y"],"Names":["x",{}]})", false},
        {"a name list of numbers", R"({"Names":["a",2.5]})", false},
        {"an optional text given twice", R"({"Maybe":"a text long enough for the heap","Maybe":"b"})", true},
        {"an optional text, then null", R"({"Maybe":"a","Maybe":null})", true},
        {"an optional text of the wrong type", R"({"Maybe":7})", false},
        {"a said text given twice, long then short",
         R"({"Said":"a text long enough to be held away from its record","Said":"b"})", true},
        {"a said text given twice, short then long",
         R"({"Said":"b","Said":"a text long enough to be held away from its record"})", true},
        {"a said text, then null", R"({"Said":"a text long enough to be held away from its record","Said":null})",
         true},
        {"a nested record that fails, given again", R"({"Nested":{"X":"no"},"Nested":{"Name":"second"}})", true},
        {"a nested record given again, the last failing", R"({"Nested":{"X":3},"Nested":{"X":[]}})", false},
        {"small shared records over several blocks", "{\"Small\":" + many + "}", true},
        {"large shared records, each on its own", "{\"Large\":" + many + "}", true},
        {"shared lists given twice", "{\"Small\":" + many + ",\"Small\":" + SharedList(3) + ",\"Large\":" +
                                        SharedList(2) + ",\"Large\":" + many + "}",
         true},
        {"a shared list with a null and a failing record", R"({"Large":[null,{"X":1},{"X":"no"}]})", false},
        {"text lists, texts at word edges",
         R"({"Foes":["abcdefgh",null,"a name longer than the short form"],"Names":["x"],)"
         R"("Items":["","a","abc","abcd","abcde"]})",
         true},
        {"text lists, one null and one empty", R"({"Foes":[],"Items":null})", true},
        {"a text list given twice around another",
         R"({"Items":["one"],"Foes":["two"],"Items":["three","four"]})", true},
        {"a text list given twice, the first of the wrong elements",
         R"({"Items":[1],"Foes":["a"],"Items":["b"]})", true},
        {"a text list given twice, the last a record",
         R"({"Items":["a"],"Foes":["b"],"Items":{"c":"d"}})", false},
        {"text lists, the last of the wrong elements", R"({"Items":["a"],"Foes":["b",[]]})", false},
        {"text lists with a failing field between", R"({"Items":["a"],"Said":5,"Foes":["b"]})", false},
        {"text lists, read by the stream reader",
         "\xEF\xBB\xBF" R"({"Items":["a","bc"],"Foes":[null,"d"]})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto fast = Norvik::JsonSerializer::Deserialize<Lists>(platform::AsBytes(c.Json));
        std::optional<Lists> tree;
        if (const auto document = Norvik::JsonSerializer::ParseObject(platform::AsBytes(c.Json))) {
            try {
                Lists record;
                from_json(*document, record);
                tree = std::move(record);
            } catch (const nlohmann::json::exception&) {
            }
        }
        EXPECT_EQ(fast.has_value(), c.Reads);
        ASSERT_EQ(fast.has_value(), tree.has_value());
        if (fast) {
            EXPECT_EQ(TreeDump(*fast), TreeDump(*tree));
        }
    }

    // Declared outside the block below, so they are still held when the record read there and the
    // text it came from are gone.
    std::vector<std::shared_ptr<Inner>> small;
    std::vector<std::shared_ptr<Bulky>> large;
    platform::TextList items;
    platform::TextList foes;
    {
        auto read = Norvik::JsonSerializer::Deserialize<Lists>(platform::AsBytes(
            "{\"Small\":" + many + ",\"Large\":" + many +
            R"(,"Items":["Weapon_WoodenSword","a"],"Foes":["Enemy_Slime","Enemy_ForestBat"]})"));
        ASSERT_TRUE(read);
        small = read->Small;
        large = read->Large;
        // One text list is copied and the other moved, so both ways of taking a list out of the
        // record must give texts that outlive it.
        items = read->Items;
        foes = std::move(read->Foes);
    }
    EXPECT_EQ(items, platform::TextList({"Weapon_WoodenSword", "a"}));
    EXPECT_EQ(foes, platform::TextList({"Enemy_Slime", "Enemy_ForestBat"}));
    ASSERT_EQ(small.size(), 70u);
    ASSERT_EQ(large.size(), 70u);
    for (std::size_t i = 0; i < small.size(); ++i) {
        // All records are changed before any is checked. If two pointers led to the same record,
        // it would be raised twice and no longer hold its index plus 1000.
        small[i]->X += 1000;
        large[i]->X += 1000;
    }
    for (std::size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(small[i]->X, static_cast<int>(i) + 1000);
        EXPECT_EQ(small[i]->Name, "record number " + std::to_string(i));
        EXPECT_EQ(large[i]->X, static_cast<int>(i) + 1000);
        EXPECT_EQ(large[i]->Name, "record number " + std::to_string(i));
    }
}

// Field names of every size the key match tells apart.
struct Keyed {
    // The names are 1, 3, 4, 7, 8, 12, 16, 17 and 30 characters long, which puts lengths at and
    // beside 4, 8 and 16. Several are another name with one character more, so a match on a prefix
    // would pick the wrong field.
    int A = 0;
    int Abc = 0;
    int Abcd = 0;
    int Abcdefg = 0;
    int Abcdefgh = 0;
    int AbcdefghijkL = 0;
    int Abcdefghijklmnop = 0;
    int Abcdefghijklmnopq = 0;
    int AbcdefghijklmnopqrstuvwxyzABCD = 0;
};
RECORD_FIELDS(Keyed, A, Abc, Abcd, Abcdefg, Abcdefgh, AbcdefghijkL, Abcdefghijklmnop, Abcdefghijklmnopq,
              AbcdefghijklmnopqrstuvwxyzABCD)

std::string TreeDump(const Keyed& record) {
    nlohmann::ordered_json tree = record;
    return tree.dump();
}

// A key reads into a field only when it is the field's name, byte for byte:
// keys one byte off at its start, middle or end, one byte short or long,
// or with a NUL inside read into nothing, as the tree adapter says.
TEST(JsonSerializer, AKeyReadsIntoTheFieldOfExactlyItsName) {
    const std::vector<std::string> names = {"A", "Abc", "Abcd", "Abcdefg", "Abcdefgh", "AbcdefghijkL",
                                            "Abcdefghijklmnop", "Abcdefghijklmnopq",
                                            "AbcdefghijklmnopqrstuvwxyzABCD"};
    for (const std::string& name : names) {
        // The keys are the exact name, one character more, one less, and the last character
        // replaced by a NUL. The NUL is written as a JSON escape, because a raw one inside a text
        // is not valid JSON. For "A" the shortened key is empty.
        std::vector<std::string> keys = {name, name + "x", name.substr(0, name.size() - 1),
                                         name.substr(0, name.size() - 1) + "\\u0000"};
        for (const std::size_t at : {std::size_t{0}, name.size() / 2, name.size() - 1}) {
            std::string changed = name;
            // Flips the case of a letter and changes nothing else: "Abc" gives "abc", "ABc" and
            // "AbC".
            changed[at] ^= 0x20;
            keys.push_back(changed);
        }
        for (const std::string& key : keys) {
            SCOPED_TRACE(key);
            // Abc is given a value first, so the record is not empty when the key under test
            // matches nothing. When that key is "Abc" itself, it is a repeat and its 7 must win.
            const std::string json = "{\"Abc\":1,\"" + key + "\":7}";
            const auto fast = Norvik::JsonSerializer::Deserialize<Keyed>(platform::AsBytes(json));
            const auto document = Norvik::JsonSerializer::ParseObject(platform::AsBytes(json));
            ASSERT_TRUE(fast);
            ASSERT_TRUE(document);
            Keyed tree;
            from_json(*document, tree);
            EXPECT_EQ(TreeDump(*fast), TreeDump(tree));
            // Asks about the key and not the name of this round, because a shortened key can be
            // another field's name: "Abcd" without its last letter is "Abc".
            EXPECT_EQ(fast->Abc, key == "Abc" ? 7 : 1);
            // The search includes both quotes, so a 7 in a field with a longer or shorter name is
            // not mistaken for this one.
            EXPECT_EQ(TreeDump(*fast).find("\"" + name + "\":7") != std::string::npos, key == name);
        }
    }
}

// Shared records are made before the document is read to its end, so a
// document of empty ones would cost a few hundred bytes a byte: beyond a
// floor for small documents, it is refused instead, by either reader.
TEST(JsonSerializer, ADocumentWhoseSharedRecordsWouldOutgrowItIsRefused) {
    // Both documents hold this many records, so only the bytes spent on each differ. An empty
    // record takes 3 bytes with its comma and makes a text of about 1.2 million bytes, which is
    // refused. A written one takes 19, about 7.6 million in all, and is read.
    const std::size_t count = 400000;
    auto document = [count](const std::string& record) {
        std::string text = R"({"Shared":[)";
        for (std::size_t i = 0; i < count; ++i) (text += i ? "," : "") += record;
        return text + "]}";
    };
    const std::string empty = document("{}");
    const std::string written = document(R"({"X":7,"Name":"n"})");
    // Below the floor even empty records are accepted, so the refusal checked next would prove
    // nothing if this text were smaller.
    ASSERT_GT(empty.size(), Norvik::JsonSerializer::SharedRecordFloorBytes);
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(mark.empty() ? "fast reader" : "stream reader");
        EXPECT_FALSE(Norvik::JsonSerializer::Deserialize<AllKinds>(platform::AsBytes(mark + empty)));
        const auto read = Norvik::JsonSerializer::Deserialize<AllKinds>(platform::AsBytes(mark + written));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->Shared.size(), count);
        EXPECT_EQ(read->Shared.back()->X, 7);
    }
    // Three empty records make a text well under the floor, so they are read although they are
    // just as empty as the refused ones.
    EXPECT_TRUE(Norvik::JsonSerializer::Deserialize<AllKinds>(platform::AsBytes(R"({"Shared":[{},{},{}]})")));
}

// Every loader of outside input must answer each file of the suite with a
// result: parsers must refuse the "n_" files and accept the "y_" objects.
TEST(JsonSerializer, AnswersEveryFileOfTheJsonTestSuite) {
    const std::filesystem::path folder =
        testsupport::TestDataDirectory() / "JSONTestSuite" / "test_parsing";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        auto bytes = platform::FileSystem::ReadAll(entry.path().string());
        ASSERT_TRUE(bytes);
        ++files;

        // All three loaders run on each file whatever its name. For a file with neither prefix no
        // answer is demanded, only that the calls return.
        const auto record = Norvik::JsonSerializer::Deserialize<Sample>(*bytes);
        const bool game = MessageTextSystem::LoadGameText(*bytes);
        const bool scenario = MessageTextSystem::LoadScenarioText(*bytes);
        if (name.starts_with("n_")) {
            EXPECT_FALSE(record);
            EXPECT_FALSE(game);
            EXPECT_FALSE(scenario);
        }
        // Some files that must be accepted have a list or a bare value at the top, which is no
        // record. ParseObject gives nothing for those, and they are passed over.
        const auto document = Norvik::JsonSerializer::ParseObject(*bytes);
        if (name.starts_with("y_") && document) {
            EXPECT_TRUE(record);
            EXPECT_TRUE(game);
            EXPECT_TRUE(scenario);
        }
    }
    // Without this an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GT(files, 0);
    // The loop fed the suite's files to these static loaders. Ending with an empty object means
    // that the last text loaded by this test is not one of them.
    MessageTextSystem::LoadGameText(platform::AsBytes("{}"));
    MessageTextSystem::LoadScenarioText(platform::AsBytes("{}"));
}

}  // namespace json_serializer_test
