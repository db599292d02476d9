/*
 * Reads a script line by line and builds a command object for each line whose first field is a
 * known name. Parse finds the name, Create picks the class and the command's own Load reads the
 * parameters, so message texts are already looked up when Parse returns. The result keeps script
 * order, and ownership passes to the caller. A new command needs its class and an entry in Create.
 */
#include "game/scenario/AdvScriptParser.h"

#include <string>

#include "game/scenario/AdvScriptFilter.h"
#include "game/scenario/AdvScriptMessage.h"
#include "game/scenario/AdvScriptMotion.h"
#include "game/scenario/AdvScriptSound.h"
#include "game/scenario/AdvScriptView.h"
#include "game/scenario/ScriptText.h"

// Names match by exact case, so "move" creates nothing. Parameters are not read here; the caller
// runs Load or sets the fields itself.
std::unique_ptr<AdvScriptCommand> AdvScriptParser::Create(std::string_view name) {
    if (name == "Message") return std::make_unique<AdvScriptMessage>();
    if (name == "View") return std::make_unique<AdvScriptView>();
    if (name == "Move") return std::make_unique<AdvScriptMove>();
    if (name == "Remove") return std::make_unique<AdvScriptRemove>();
    if (name == "Tilt") return std::make_unique<AdvScriptTilt>();
    if (name == "Nod") return std::make_unique<AdvScriptNod>();
    if (name == "Jump") return std::make_unique<AdvScriptJump>();
    if (name == "Wait") return std::make_unique<AdvScriptWait>();
    if (name == "Comment") return std::make_unique<AdvScriptComment>();
    if (name == "ChangeBgm") return std::make_unique<AdvScriptChangeBgm>();
    if (name == "StopBgm") return std::make_unique<AdvScriptStopBgm>();
    if (name == "Se") return std::make_unique<AdvScriptSe>();
    if (name == "FilterSepia") return std::make_unique<AdvScriptFilterSepia>();
    if (name == "FilterGrayScale") return std::make_unique<AdvScriptFilterGrayScale>();
    if (name == "FilterHue") return std::make_unique<AdvScriptFilterHue>();
    if (name == "FilterNegaPosi") return std::make_unique<AdvScriptFilterNegaPosiReverse>();
    if (name == "FilterDefault") return std::make_unique<AdvScriptFilterDefault>();
    return nullptr;
}

std::vector<std::unique_ptr<AdvScriptCommand>> AdvScriptParser::Parse(std::string_view script) {
    std::vector<std::unique_ptr<AdvScriptCommand>> commands;
    const std::vector<std::string_view> lines = ScriptText::Split(script, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty()) continue;
        // The cut is made before fields are split, so a parameter value cannot contain ";".
        if (const size_t comment = line.find(';'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
            if (line.empty()) continue;
        }
        // With Windows line ends a blank line still holds the carriage return after the split at
        // the newline.
        if (line == "\r") continue;
        // The line is not empty here, so there is a first field to take. The name is a view into
        // the script, not into the temporary vector.
        const std::string_view name = ScriptText::Trim(ScriptText::Split(line, ',').front());
        std::unique_ptr<AdvScriptCommand> command = Create(name);
        if (!command) continue;
        // The command gets its own copy of the line, so it does not depend on the script buffer
        // after Parse returns.
        command->Load(static_cast<int>(i), std::string(line));
        commands.push_back(std::move(command));
    }
    return commands;
}

std::vector<std::unique_ptr<AdvScriptCommand>> AdvScriptParser::TestCreate() {
    std::vector<std::unique_ptr<AdvScriptCommand>> commands;
    const std::pair<const char*, AdventureScreen::PositionType> views[] = {
        {"Dizi", AdventureScreen::PositionType::Left},
        {"Dizi2", AdventureScreen::PositionType::Right},
        {"Dizi3", AdventureScreen::PositionType::Center},
    };
    // The names are instance names; the three images share one kind and differ in place.
    for (const auto& [name, position] : views) {
        auto view = std::make_unique<AdvScriptView>();
        view->Name = name;
        view->Chara = AdventureScreen::CharacterType::Dizi;
        view->Position = position;
        commands.push_back(std::move(view));
    }
    for (const char* text : {"ぼくは{0}。夢の色を探して旅をしている。", "こんにちは。", "これはテストです。"}) {
        auto message = std::make_unique<AdvScriptMessage>();
        message->CharaName = "zadi";
        // Set directly, without the Tag lookup. The speaker "zadi" makes Init show the player's
        // name as the label, and {0} takes the same name.
        message->MessageText = text;
        commands.push_back(std::move(message));
    }
    // Without this wait the removal would run in the same frame that queues the messages.
    commands.push_back(std::make_unique<AdvScriptWait>());
    auto remove = std::make_unique<AdvScriptRemove>();
    remove->All = true;
    commands.push_back(std::move(remove));
    return commands;
}
