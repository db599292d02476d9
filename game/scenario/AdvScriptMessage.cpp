/*
 * Carries dialogue from the script to the message window. A message looks up its text while the
 * script is read, then sets focus and label and queues the line in Init without waiting. Several
 * messages can therefore queue in one frame, until a wait command holds the script for the window
 * to empty.
 */
#include "game/scenario/AdvScriptMessage.h"

#include <vector>

#include "game/data/MessageTextSystem.h"
#include "game/data/TextFormat.h"
#include "game/online/NetworkSystem.h"
#include "game/scenario/AdventureScreen.h"
#include "game/scenario/MessageWindow.h"
#include "game/scenario/ScriptText.h"
#include "platform/ui/RichText.h"

namespace {

std::string PlayerName() {
    NetworkSystem* network = NetworkSystem::Instance();
    // Set into the story's marked-up text: the name draws as it was typed.
    return network != nullptr ? platform::RichText::Escape(network->Name()) : std::string();
}

}  // namespace

void AdvScriptMessage::LoadParam(const AdvScriptParam& param) {
    if (param.Name == "Name") {
        CharaName = param.Value;
    } else if (param.Name == "Instance") {
        InstanceName = param.Value;
    } else if (param.Name == "Tag") {
        std::string text = MessageTextSystem::FindScenarioText(param.Value);
        if (text.empty()) {
            ErrorCall(param.Value + " not found");
            // Also drops text found by an earlier Tag on the same line, so Init queues nothing.
            MessageText.reset();
        } else {
            MessageText = std::move(text);
        }
    }
}

void AdvScriptMessage::Init(AdventureScreen& screen, MessageWindow& message, AdventureParam&) {
    screen.SetFocus(InstanceName);
    message.SetLabel(true, CharaName);
    // The label already shows CharaName as written; these names replace or hide it. "NONE" is also
    // the default, so a message without Name shows no label.
    if (CharaName == "zadi")
        message.SetLabel(true, PlayerName());
    else if (CharaName == "voz")
        message.SetLabel(true, MessageTextSystem::Vuze());
    else if (CharaName == "NONE")
        message.SetLabel(false, CharaName);
    // A line without text has nothing to wait for; the script goes on.
    if (!MessageText) return;
    message.Add(true, nullptr, TextFormat::Format(*MessageText, {PlayerName()}));
}

void AdvScriptWait::Init(AdventureScreen&, MessageWindow& message, AdventureParam&) { message.SetFlowText(true); }

void AdvScriptWait::Execute(AdventureScreen&, MessageWindow& message, AdventureParam&) {
    // A window that is already empty lets the script go on in the same frame.
    if (!message.IsEmpty()) return;
    message.SetLabel(false, "None");
    _next = true;
}

// The base Load is not called, so Line and Command keep their defaults. The parser needs a comma
// after the name: "Comment, intro scene" splits at spaces and keeps "intro".
void AdvScriptComment::Load(int, const std::string& text) {
    const std::vector<std::string_view> pieces = ScriptText::Split(text, ' ');
    if (pieces.size() >= 2) _comment = std::string(pieces[1]);
}
