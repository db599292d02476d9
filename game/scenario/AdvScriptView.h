#pragma once
// The stand-image commands: View puts an image of a kind on the screen under
// an instance name, Remove takes one or all of them away.
#include <optional>
#include <string>

#include "game/scenario/AdvScriptCommand.h"
#include "game/scenario/AdventureScreen.h"

class AdvScriptView : public AdvScriptCommand {
public:
    std::optional<std::string> Name;
    AdventureScreen::CharacterType Chara = AdventureScreen::CharacterType::Dizi;
    AdventureScreen::PositionType Position = AdventureScreen::PositionType::Center;

    void LoadParam(const AdvScriptParam& param) override;
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
    void Execute(AdventureScreen&, MessageWindow&, AdventureParam&) override {}
    float Speed() const { return _speed; }

private:
    float _speed = 1.0f;
};

class AdvScriptRemove : public AdvScriptCommand {
public:
    std::optional<std::string> Name;
    bool All = false;

    void LoadParam(const AdvScriptParam& param) override;
    void Init(AdventureScreen& screen, MessageWindow& message, AdventureParam& param) override;
};
