#pragma once
// A small scenario text table for the scenario tests, loaded into the text
// system for the test's lifetime.
#include <string>

#include "game/data/LanguageJsonData.h"
#include "game/data/MessageTextSystem.h"
#include "platform/codec/Bytes.h"

class ScenarioTestTexts {
public:
    explicit ScenarioTestTexts(const std::string& tableJson,
                               LanguageJsonData::Language language = LanguageJsonData::Language::Jp) {
        MessageTextSystem::SetLanguage(language);
        MessageTextSystem::LoadScenarioText(platform::AsBytes(tableJson));
    }
    ~ScenarioTestTexts() {
        MessageTextSystem::LoadScenarioText(platform::ByteView());
        MessageTextSystem::SetLanguage(LanguageJsonData::Language::Jp);
    }
};
