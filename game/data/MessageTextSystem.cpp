/*
 * Loads the two text tables from resources and answers lookups in the current language. The
 * language and both tables are function-local statics built on first use, so an accessor called
 * before Initialize still finds a default value. Loading replaces a table whole, and later lookups
 * read what was stored last.
 */
#include "game/data/MessageTextSystem.h"

#include "game/data/JsonSerializer.h"
#include "platform/asset/Resources.h"
#include "platform/asset/TextAsset.h"

LanguageJsonData::Language& MessageTextSystem::CurrentLanguage() {
    static LanguageJsonData::Language language = LanguageJsonData::Language::Jp;
    return language;
}

GameMessageJsonData& MessageTextSystem::GameMessageTable() {
    static GameMessageJsonData table;
    return table;
}

ScenarioMessageJsonData& MessageTextSystem::ScenarioMessageTable() {
    static ScenarioMessageJsonData table;
    return table;
}

// The language is read at each call, so SetLanguage takes effect on the next lookup without
// reloading a table.
std::string MessageTextSystem::Text(const LanguageJsonData& data) {
    return data.GetText(Language());
}

void MessageTextSystem::Initialize() {
    // A missing resource reads as no bytes, which fails like malformed JSON.
    const auto game = ReadTextResource(GameTextPath);
    // The view only points into the bytes held by the local, which must stay alive until the load
    // returns.
    LoadGameText(game ? platform::ByteView(*game) : platform::ByteView());
    const auto scenario = ReadTextResource(ScenarioTextPath);
    LoadScenarioText(scenario ? platform::ByteView(*scenario) : platform::ByteView());
}

bool MessageTextSystem::LoadGameText(platform::ByteView json) {
    auto table = Norvik::JsonSerializer::Deserialize<GameMessageJsonData>(json);
    // A failed read also overwrites the table, so texts from an earlier load do not survive it.
    GameMessageTable() = table ? std::move(*table) : GameMessageJsonData();
    return table.has_value();
}

bool MessageTextSystem::LoadScenarioText(platform::ByteView json) {
    auto table = Norvik::JsonSerializer::Deserialize<ScenarioMessageJsonData>(json);
    ScenarioMessageTable() = table ? std::move(*table) : ScenarioMessageJsonData();
    return table.has_value();
}

std::string MessageTextSystem::FindScenarioText(std::string_view tag) {
    // Scans in table order. An entry without a tag is skipped, so it does not match even an empty
    // tag.
    for (const auto& entry : ScenarioMessageTable().Texts)
        if (entry.TextTag && *entry.TextTag == tag) return Text(entry.TextMsg);
    return "{NONE}";
}

std::optional<platform::Bytes> MessageTextSystem::ReadTextResource(std::string_view path) {
    auto asset = platform::Resources::Load<platform::TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->Bytes();
}
