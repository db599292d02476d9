/*
 * Splits a script line into fields and hands each well-formed parameter to the virtual LoadParam,
 * so a command class adds its own keys by overriding that one method. The base LoadParam, Init and
 * Execute do nothing, which lets a subclass override just the steps it needs. The static parsers
 * report bad input as an empty optional.
 */
#include "game/scenario/AdvScriptCommand.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "game/scenario/ScriptText.h"

void AdvScriptCommand::Load(int index, const std::string& text) {
    Command = text;
    Line = index + 1;
    const std::vector<std::string_view> fields = ScriptText::Split(text, ',');
    // Field 0 is the command name, so parameters start at 1.
    for (size_t i = 1; i < fields.size(); ++i)
        if (auto param = GetParam(ScriptText::Trim(fields[i]))) LoadParam(*param);
}

void AdvScriptCommand::LoadParam(const AdvScriptParam&) {}
void AdvScriptCommand::Init(AdventureScreen&, MessageWindow&, AdventureParam&) {}
void AdvScriptCommand::Execute(AdventureScreen&, MessageWindow&, AdventureParam&) {}

std::optional<AdvScriptCommand::AdvScriptParam> AdvScriptCommand::GetParam(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string_view> pieces = ScriptText::Split(text, ':');
    if (pieces.size() < 2) return std::nullopt;
    // Pieces past the second are dropped: "Name:a:b" gives Name the value "a".
    return AdvScriptParam{std::string(ScriptText::Trim(pieces[0])), std::string(ScriptText::Trim(pieces[1]))};
}

std::optional<float> AdvScriptCommand::CalcSpeed(std::string_view text) {
    if (text == "fast") return 2.0f;
    if (text == "slow") return 0.5f;
    return ParseNumber(text);
}

// from_chars accepts no leading plus, so one is stripped first: "+1.5" gives 1.5.
std::optional<float> AdvScriptCommand::ParseNumber(std::string_view text) {
    // Scripts write numbers with a decimal point whatever the device's locale.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first unusable character, so the end check is what rejects "1.5x".
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // "inf" and "nan" parse, but no wait, speed or place is endless: they keep the default too.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void AdvScriptCommand::ErrorCall(std::string_view) {}
