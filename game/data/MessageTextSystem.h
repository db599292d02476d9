#pragma once
// Every text the game shows in more than one language: the current language,
// the game-text table (one static accessor per key) and the scenario-text
// table. Before Initialize, and whenever a text resource is missing or not
// valid, the game texts are the built-in defaults and the scenario table is
// empty.
#include <optional>
#include <string>
#include <string_view>

#include "game/data/GameMessageJsonData.h"
#include "game/data/LanguageJsonData.h"
#include "game/data/ScenarioMessageJsonData.h"
#include "platform/codec/Bytes.h"

class MessageTextSystem {
public:
    static constexpr const char* GameTextPath = "DeliveryResource/Text/game_text";
    static constexpr const char* ScenarioTextPath = "DeliveryResource/Text/scenario_text";

    static LanguageJsonData::Language Language() { return CurrentLanguage(); }
    static void SetLanguage(LanguageJsonData::Language language) { CurrentLanguage() = language; }

    // Loads both tables from the text resources, once at start.
    static void Initialize();
    // Replace a table from resource bytes; false (and the built-in defaults,
    // or an empty scenario table) when the bytes are not a valid table.
    static bool LoadGameText(platform::ByteView json);
    static bool LoadScenarioText(platform::ByteView json);

    // The first entry whose tag equals tag exactly, in the current language;
    // "{NONE}" when there is none.
    static std::string FindScenarioText(std::string_view tag);

    // One accessor per key, in the current language; a language the record
    // lacks reads as its English, else its Japanese text.
#define QM_GAME_MESSAGE_ACCESSOR(key, text) \
    static std::string key() {              \
        return Text(GameMessage().key);     \
    }
    QM_GAME_MESSAGE_KEYS(QM_GAME_MESSAGE_ACCESSOR)
#undef QM_GAME_MESSAGE_ACCESSOR

    // The key's record itself, for callers that must tell none from empty.
    static const GameMessageJsonData& GameMessage() {
        return GameMessageTable();
    }

private:
    static std::string Text(const LanguageJsonData& data);
    static LanguageJsonData::Language& CurrentLanguage();
    static GameMessageJsonData& GameMessageTable();
    static ScenarioMessageJsonData& ScenarioMessageTable();
    // The bytes of a text resource from the resource store; none when absent.
    static std::optional<platform::Bytes> ReadTextResource(std::string_view path);
};
