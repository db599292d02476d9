#pragma once
// The scenario-text table: tagged texts that scripts, the prologue and the
// epilogue look up by tag.
#include <optional>
#include <string>
#include <vector>

#include "game/data/LanguageJsonData.h"
#include "game/data/MessageJsonData.h"
#include "platform/codec/JsonRecord.h"

class ScenarioTextJsonData {
public:
    std::optional<std::string> TextTag;
    LanguageJsonData TextMsg;
};
RECORD_FIELDS(ScenarioTextJsonData, TextTag, TextMsg)

class ScenarioMessageJsonData : public MessageJsonData {
public:
    std::vector<ScenarioTextJsonData> Texts;
};
RECORD_FIELDS(ScenarioMessageJsonData, Texts)
