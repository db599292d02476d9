#pragma once
// The scene controllers of the separate event edition: title, stage
// selection, name entry, game, result and game-over. Only the stage
// selection does anything: a development menu of three dungeon buttons. No
// scene of the main game leads to them.
#include <memory>

#include "game/core/SeqBasic.h"
#include "game/data/ColorRGB.h"
#include "game/devtools/event/GameSaveE07.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

class CharacterModelBridge;
class GameEngine;
namespace platform {
class Button;
class Text;
}  // namespace platform

class SeqE07Title : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqE07Title);

protected:
    void Start() override {}
    void Update() override {}

private:
    float _time = 0.0f;
    bool _next = false;
};

class SeqE07StageSelect : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqE07StageSelect);

public:
    // The places in the dungeon list of the menu's buttons, in their order.
    static constexpr int MenuDungeons[] = {4, 3, 0};

protected:
    void Start() override {}
    void Update() override {}
    void AddMenu() override;

private:
    platform::Vector3 _scroll;
};

class SeqE07NameEntry : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqE07NameEntry);

public:
    const GameSaveE07& SaveData() const { return *_saveData; }
    void OnDecide() {}

protected:
    void Start() override {}
    void Update() override {}

private:
    platform::Ref<platform::Text> _inputField;
    platform::Ref<platform::Button> _decide;
    std::unique_ptr<GameSaveE07> _saveData = std::make_unique<GameSaveE07>();
    bool _next = false;
};

class SeqE07Game : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqE07Game);

public:
    SeqE07Game();
    ~SeqE07Game() override;

protected:
    void Start() override {}
    void Update() override {}

private:
    std::unique_ptr<GameEngine> _gameEngine;
    bool _next = false;
};

class SeqE07Result : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqE07Result);

public:
    class Result {
    public:
        int Ranking = 0;
        int UseTurn = 0;
        ColorRGB Color;
        ColorRGB Weapon;
        ColorRGB Armor;
    };

protected:
    void Awake() override {}
    void Start() override {}
    void Update() override {}

private:
    float _time = 0.0f;
    bool _next = false;
    platform::Ref<platform::Text> _useTurn;
    platform::Ref<platform::Text> _ranking;
    platform::Ref<CharacterModelBridge> _model;
};

class SeqE07GameOver : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqE07GameOver);

protected:
    void Start() override {}
    void Update() override {}

private:
    float _time = 0.0f;
    bool _next = false;
};
