#include "game/data/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/data/MessageTextSystem.h"
#include "platform/device/FileSystem.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPaths.h"

namespace json_serializer_test {

enum class Kind : int { Plain = 0, Rare = 1, Legend = 7 };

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
    std::string Missing = "constructor default";
    float Ratio = 0.5f;
    std::optional<std::string> Note;
};
RECORD_FIELDS_DERIVED(Sample, Base, Nested, List, Type, VersionDate, Missing, Ratio, Note)

std::string Text(const platform::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Sample MakeSample() {
    Sample s;
    s.Id = 12;
    s.Nested = {5, "gem"};
    s.List = {{2, "a"}, {3, "b"}};
    s.Type = Kind::Legend;
    s.VersionDate = 9007199254740993LL;  // above 2^53: must not pass through a double
    s.Ratio = 0.1f;
    return s;
}

TEST(JsonSerializer, WritesCompactJsonInDeclarationOrderBaseFirst) {
    auto bytes = Norvik::JsonSerializer::Serialize(MakeSample());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(
        Text(*bytes),
        R"({"Id":12,"Nested":{"X":5,"Name":"gem"},"List":[{"X":2,"Name":"a"},{"X":3,"Name":"b"}],)"
        R"("Type":7,"VersionDate":9007199254740993,"Missing":"constructor default","Ratio":0.1,"Note":null})");
}

TEST(JsonSerializer, SerializeRefusesTextThatIsNotUtf8) {
    Sample s;
    s.Missing = "\xff\xfe";
    EXPECT_FALSE(Norvik::JsonSerializer::Serialize(s));
}

TEST(JsonSerializer, RoundTripsThroughAnEncipheredFileAndKeepsDefaultsForMissingKeys) {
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
    ASSERT_TRUE(Norvik::JsonSerializer::SaveToJson(path, s, written));
    auto again = Norvik::JsonSerializer::DeserializeDec<Sample>(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(Norvik::JsonSerializer::Serialize(*again), Norvik::JsonSerializer::Serialize(s));
}

TEST(JsonSerializer, NestedRecordsPresentInTheDocumentStartFresh) {
    auto s = Norvik::JsonSerializer::Deserialize<Sample>(platform::AsBytes(R"({"Nested":{"X":9}})"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Nested.X, 9);
    EXPECT_EQ(s->Nested.Name, "inner");  // Inner's own default, not the parent's
}

TEST(JsonSerializer, BadDocumentsAreFailureResults) {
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
    auto lenient = Norvik::JsonSerializer::Deserialize<Sample>(
        platform::AsBytes(R"({"Id":2.0,"Note":null,"Missing":null,"List":null,"Nested":null})"));
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->Id, 2);
    EXPECT_FALSE(lenient->Note);
    EXPECT_EQ(lenient->Missing, "");
    EXPECT_TRUE(lenient->List.empty());
    EXPECT_EQ(lenient->Nested.Name, "inner");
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

        const auto record = Norvik::JsonSerializer::Deserialize<Sample>(*bytes);
        const bool game = MessageTextSystem::LoadGameText(*bytes);
        const bool scenario = MessageTextSystem::LoadScenarioText(*bytes);
        if (name.starts_with("n_")) {
            EXPECT_FALSE(record);
            EXPECT_FALSE(game);
            EXPECT_FALSE(scenario);
        }
        const auto document = Norvik::JsonSerializer::ParseObject(*bytes);
        if (name.starts_with("y_") && document) {
            EXPECT_TRUE(record);
            EXPECT_TRUE(game);
            EXPECT_TRUE(scenario);
        }
    }
    EXPECT_GT(files, 0);
    MessageTextSystem::LoadGameText(platform::AsBytes("{}"));
    MessageTextSystem::LoadScenarioText(platform::AsBytes("{}"));
}

}  // namespace json_serializer_test
