#include "game/scenario/AdventureSystem.h"

#include "game/dungeon/engine/TurnSystem.h"

void AdventureSystem::AddGameMessage(bool view, const TurnSystem& turnSystem, const std::string& message,
                                     const std::array<std::string, 4>& args) {
    if (message.empty()) return;
    std::string text;
    text.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '{' && i + 2 < message.size() && message[i + 2] == '}' && message[i + 1] >= '0' &&
            message[i + 1] <= '3') {
            text += args[static_cast<std::size_t>(message[i + 1] - '0')];
            i += 2;
        } else {
            text += message[i];
        }
    }
    _messages.push_back({turnSystem.UseTurnCount, std::move(text), view});
}
