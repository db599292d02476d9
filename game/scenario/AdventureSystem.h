#pragma once
// The run's scenario layer. What exists so far: the dungeon's message log,
// which every battle message reaches under the run's turn count. The script
// player, the overlay and the message window build on this.
#include <array>
#include <string>
#include <vector>

class TurnSystem;

class AdventureSystem {
public:
    struct GameMessage {
        int Turn = 0;
        std::string Text;
        bool View = false;  // also shown as a battle-log line
    };

    // True once the overlay screen and a message window exist.
    bool IsSetup() const { return _isSetup; }

    // Formats {0}..{3} with the arguments and logs the message under the
    // turn count; an empty text logs nothing.
    void AddGameMessage(bool view, const TurnSystem& turnSystem, const std::string& message,
                        const std::array<std::string, 4>& args);

    const std::vector<GameMessage>& Messages() const { return _messages; }

private:
    bool _isSetup = false;
    std::vector<GameMessage> _messages;
};
