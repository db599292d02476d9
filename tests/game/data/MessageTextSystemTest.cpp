/*
 * Checks how texts are chosen by language and how the game and scenario tables are loaded,
 * replaced and reset. LanguageJsonData holds one optional text per language: GetString returns it
 * as it stands, while GetText falls back to other languages. MessageTextSystem keeps the current
 * language and both tables as static state, starting from built-in defaults, so the fixture
 * restores them after each test. The last test reads the shipped tables and compares them across
 * languages.
 */
#include "game/data/MessageTextSystem.h"

#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

using Language = LanguageJsonData::Language;

// The language and both tables outlive a test, so tests that change them must use this fixture;
// otherwise their results would depend on the order they run in.
class MessageTextSystemTest : public testing::Test {
protected:
    void TearDown() override {
        MessageTextSystem::SetLanguage(Language::Jp);
        // An object without keys is valid: it puts all built-in game texts back and leaves the
        // scenario table empty.
        MessageTextSystem::LoadGameText(platform::AsBytes("{}"));
        MessageTextSystem::LoadScenarioText(platform::AsBytes("{}"));
    }
    static bool Game(const std::string& json) {
        return MessageTextSystem::LoadGameText(platform::AsBytes(json));
    }
    static bool Scenario(const std::string& json) {
        return MessageTextSystem::LoadScenarioText(platform::AsBytes(json));
    }
};

TEST(LanguageJsonData, GetStringPicksByLanguageWithoutFallback) {
    LanguageJsonData data;
    data.Jp = "jp";
    data.En = "en";
    data.Kr = "";
    data.Ru = "ru";
    // Kr is present but empty and comes back as "", whereas Ch, number 3, was never set and gives
    // nullopt. Numbers outside the enumeration, here 5 and -1, are read as Japanese.
    const struct {
        int language;
        std::optional<std::string> expected;
    } cases[] = {{0, "jp"}, {1, "en"}, {2, ""}, {3, std::nullopt}, {4, "ru"}, {5, "jp"}, {-1, "jp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(data.GetString(static_cast<Language>(c.language)), c.expected);
    }
}

// What is shown: the chosen language, else English, else Japanese; an empty
// text counts as missing.
TEST(LanguageJsonData, GetTextFallsBackToEnglishThenJapanese) {
    // Only three languages can be set here; Ch and Ru are always missing, which the cases for them
    // rely on.
    const auto make = [](std::optional<std::string> jp, std::optional<std::string> en, std::optional<std::string> kr) {
        LanguageJsonData data;
        data.Jp = std::move(jp);
        data.En = std::move(en);
        data.Kr = std::move(kr);
        return data;
    };
    // The fallback also works for Japanese itself: with an empty Jp, the English text is shown. If
    // nothing is left, the result is an empty string, so callers always get something to print.
    const struct {
        LanguageJsonData data;
        Language language;
        std::string expected;
    } cases[] = {
        {make("jp", "en", "kr"), Language::Kr, "kr"},
        {make("jp", "en", std::nullopt), Language::Kr, "en"},
        {make("jp", "en", ""), Language::Kr, "en"},
        {make("jp", std::nullopt, std::nullopt), Language::Ch, "jp"},
        {make("jp", "", std::nullopt), Language::En, "jp"},
        {make("jp", "en", "kr"), Language::Jp, "jp"},
        {make("", "en", std::nullopt), Language::Jp, "en"},
        {make(std::nullopt, std::nullopt, std::nullopt), Language::Ru, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected + " for " + std::to_string(static_cast<int>(c.language)));
        EXPECT_EQ(c.data.GetText(c.language), c.expected);
    }
}

// Without a resource, each text has at most a Japanese entry, and for some keys that is just an
// identifier, such as "UI_Confirm". Dizi is present but empty, so it shows as "".
TEST_F(MessageTextSystemTest, BuiltInDefaultsAreJapaneseOnly) {
    EXPECT_EQ(MessageTextSystem::NetworkError(), "通信エラー");
    EXPECT_EQ(MessageTextSystem::UI_Confirm(), "UI_Confirm");
    EXPECT_EQ(MessageTextSystem::UI_NameInputTitle(), "NameInputTitle");
    EXPECT_EQ(MessageTextSystem::UI_Select(), "選択中");
    EXPECT_EQ(MessageTextSystem::Dizi(), "");
    EXPECT_EQ(MessageTextSystem::GameMessage().Dizi.Jp, "");
    MessageTextSystem::SetLanguage(Language::En);
    EXPECT_FALSE(MessageTextSystem::GameMessage().NetworkError.En);
    EXPECT_EQ(MessageTextSystem::NetworkError(), "通信エラー") << "no English: the Japanese, never blank";
    // An unknown tag gives the marker "{NONE}" and not an empty string, so a missing line is
    // visible on screen.
    EXPECT_EQ(MessageTextSystem::FindScenarioText("Prologue_0"), "{NONE}");
}

// A record from the resource is not merged with the default. NetworkError is given in English
// only, so its Japanese is gone, and even with the language set to Japanese the fallback shows
// "Network Error".
TEST_F(MessageTextSystemTest, AKeyTheResourceCarriesReplacesTheWholeRecord) {
    ASSERT_TRUE(Game(R"({"NetworkError":{"En":"Network Error"},"UI_Menu":{"Jp":"メニュー","En":"Menu"}})"));
    EXPECT_EQ(MessageTextSystem::NetworkError(), "Network Error") << "the built-in Japanese is gone with the record";
    EXPECT_FALSE(MessageTextSystem::GameMessage().NetworkError.Jp);
    EXPECT_EQ(MessageTextSystem::UI_Confirm(), "UI_Confirm") << "a key the resource lacks keeps its default";
    MessageTextSystem::SetLanguage(Language::En);
    EXPECT_EQ(MessageTextSystem::UI_Menu(), "Menu");
    // UI_Confirm isn't in the resource and its default has no English, so the Japanese default is
    // shown.
    EXPECT_EQ(MessageTextSystem::UI_Confirm(), "UI_Confirm");
    MessageTextSystem::SetLanguage(Language::Kr);
    EXPECT_FALSE(MessageTextSystem::GameMessage().UI_Menu.Kr);
}

// Tags are compared exactly and with their case, and the first match wins, so the second "A" is
// never shown.
TEST_F(MessageTextSystemTest, FindScenarioTextTakesTheFirstExactTag) {
    ASSERT_TRUE(Scenario(R"({"Texts":[
        {"TextTag":"A","TextMsg":{"Jp":"first","En":"first-en"}},
        {"TextTag":"A","TextMsg":{"Jp":"second"}},
        {"TextTag":null,"TextMsg":{"Jp":"untagged"}},
        {"TextTag":"","TextMsg":{"Jp":"empty tag"}},
        {"TextTag":"B","TextMsg":{"Jp":"b"}}]})"));
    EXPECT_EQ(MessageTextSystem::FindScenarioText("A"), "first");
    // A null tag is not an empty one: the search for "" passes over the untagged line and finds
    // the one after it.
    EXPECT_EQ(MessageTextSystem::FindScenarioText(""), "empty tag");
    EXPECT_EQ(MessageTextSystem::FindScenarioText("a"), "{NONE}");
    MessageTextSystem::SetLanguage(Language::En);
    EXPECT_EQ(MessageTextSystem::FindScenarioText("A"), "first-en");
    EXPECT_EQ(MessageTextSystem::FindScenarioText("B"), "b") << "a line not written in English shows its Japanese";

    // Loading replaces the whole table. The line with the empty tag was only in the first document
    // and can no longer be found.
    ASSERT_TRUE(Scenario(R"({"Texts":[{"TextTag":"B","TextMsg":{"Jp":"b"}}]})"));
    EXPECT_EQ(MessageTextSystem::FindScenarioText(""), "{NONE}");
}

// Each text is given to both loaders. Some are wrong for only one of them: a plain string as
// NetworkError concerns the game table, and an object as Texts the scenario table. A loader may
// accept what doesn't concern it, but one of the two has to refuse.
TEST_F(MessageTextSystemTest, MalformedResourcesFallBackToDefaultsAndAnEmptyTable) {
    const char* bad[] = {"",
                         "{",
                         "[]",
                         R"({"NetworkError":"plain string"})",
                         R"({"Texts":{}})",
                         R"({"Texts":[{"TextTag":5}]})"};
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        // Both tables are filled before each bad text. Without this, the defaults seen afterwards
        // could simply never have been replaced, and the test would prove nothing.
        ASSERT_TRUE(Game(R"({"NetworkError":{"Jp":"replaced"}})"));
        ASSERT_TRUE(Scenario(R"({"Texts":[{"TextTag":"T","TextMsg":{"Jp":"t"}}]})"));
        const bool gameLoaded = Game(json);
        const bool scenarioLoaded = Scenario(json);
        // A refused load doesn't keep the previous table: "replaced" must be gone and the default
        // back.
        if (!gameLoaded) {
            EXPECT_EQ(MessageTextSystem::NetworkError(), "通信エラー");
        }
        if (!scenarioLoaded) {
            EXPECT_EQ(MessageTextSystem::FindScenarioText("T"), "{NONE}");
        }
        EXPECT_FALSE(gameLoaded && scenarioLoaded);
    }
}

// Initialize reports no error to its caller. A table whose resource is missing or broken returns
// to its defaults, even if it was filled before.
TEST_F(MessageTextSystemTest, InitializeWithMissingOrBrokenResourcesKeepsTheDefaults) {
    ASSERT_TRUE(Game(R"({"NetworkError":{"Jp":"replaced"}})"));
    ASSERT_TRUE(Scenario(R"({"Texts":[{"TextTag":"T","TextMsg":{"Jp":"t"}}]})"));
    {
        TemporaryDirectory empty;
        // An empty directory as the root means neither table can be found.
        platform::Resources::SetRoot(empty.Path());
        MessageTextSystem::Initialize();
        EXPECT_EQ(MessageTextSystem::NetworkError(), "通信エラー");
        EXPECT_EQ(MessageTextSystem::FindScenarioText("T"), "{NONE}");
    }
    // Leaves the temporary directory, so that the next Initialize can find the shipped scenario
    // table again.
    platform::Resources::SetRoot({});

    // JSON cut off in the middle, registered under the path of the game texts. Only that table is
    // hit; the scenario table is still read from its usual place, so one failure must not stop the
    // other load.
    const std::string broken = "{\"NetworkError\":{\"Jp\":";
    platform::Resources::Add(
        MessageTextSystem::GameTextPath,
        std::make_shared<platform::TextAsset>(MessageTextSystem::GameTextPath,
                                              platform::Bytes(broken.begin(), broken.end())));
    MessageTextSystem::Initialize();
    EXPECT_EQ(MessageTextSystem::NetworkError(), "通信エラー");
    EXPECT_NE(MessageTextSystem::FindScenarioText("Prologue_0"), "{NONE}") << "the other table still loads";
    // The fixture doesn't restore Resources. Left registered, the broken text would be what the
    // next test's Initialize reads.
    platform::Resources::Reset();
}

// The "{n}" markers of a format text.
std::set<std::string> Placeholders(std::string_view text) {
    // A set, so translations may reorder or repeat markers: "{1} of {0}" equals "{0}: {1}".
    std::set<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        // Runs over the digits after the brace. A marker needs at least one digit and a closing
        // brace: "{12}" counts, while "{}", "{x}", "{NONE}" and an unfinished "{1" don't. The
        // search then goes on right behind the opening brace.
        std::size_t end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > open + 1 && end < text.size() && text[end] == '}')
            found.insert(std::string(text.substr(open, end - open + 1)));
    }
    return found;
}

// The shipped tables: every key and every prologue and epilogue line in
// Japanese, English, Korean and Chinese, with the same placeholders in each.
TEST_F(MessageTextSystemTest, ShippedTablesCoverEveryKeyInEveryLanguage) {
    MessageTextSystem::Initialize();
    const GameMessageJsonData& table = MessageTextSystem::GameMessage();
    struct Key {
        const char* Name;
        const LanguageJsonData* Entry;
        const char* Default;
    };
// The rows are generated from the same key list, so a new key is checked here without touching the
// test. Each row has the key's name, its loaded entry and its built-in default.
#define QM_KEY_ROW(key, text) {#key, &table.key, text},
    const Key keys[] = {QM_GAME_MESSAGE_KEYS(QM_KEY_ROW)};
#undef QM_KEY_ROW
    for (const Key& key : keys) {
        SCOPED_TRACE(key.Name);
        // Must stop the test on failure, as the lines below dereference all four optionals.
        ASSERT_TRUE(key.Entry->Jp && key.Entry->En && key.Entry->Kr && key.Entry->Ch);
        EXPECT_FALSE(key.Entry->Jp->empty() || key.Entry->En->empty() || key.Entry->Kr->empty() ||
                     key.Entry->Ch->empty());
        EXPECT_EQ(Placeholders(*key.Entry->Jp), Placeholders(*key.Entry->En));
        EXPECT_EQ(Placeholders(*key.Entry->Jp), Placeholders(*key.Entry->Kr));
        EXPECT_EQ(Placeholders(*key.Entry->Jp), Placeholders(*key.Entry->Ch));
        // Defaults without markers are not compared, because some are just an identifier and say
        // nothing about the values a text needs. Where a default does have markers, the shipped
        // text must have the same ones, or a value would be dropped or a marker left unfilled.
        if (!Placeholders(key.Default).empty()) {
            EXPECT_EQ(Placeholders(*key.Entry->Jp), Placeholders(key.Default));
        }
    }

    for (const char* prefix : {"Prologue_", "Epilogue_"}) {
        // Both series run from 0 to 8, nine lines each.
        for (int i = 0; i <= 8; ++i) {
            const std::string tag = prefix + std::to_string(i);
            SCOPED_TRACE(tag);
            for (Language language : {Language::Jp, Language::En, Language::Kr, Language::Ch}) {
                MessageTextSystem::SetLanguage(language);
                const std::string text = MessageTextSystem::FindScenarioText(tag);
                EXPECT_NE(text, "{NONE}");
                EXPECT_FALSE(text.empty());
            }
        }
    }
}

}  // namespace
