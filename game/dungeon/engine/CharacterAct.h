#pragma once
// Everything a character visibly does is an act: it plays one action over
// several frames and reports when it has ended. Each character holds exactly
// one active act.
class CharacterObject;
class GameEngine;

class CharacterAct {
public:
    enum class ActType {
        Newtral = 0,
        Move = 1,
        Attack = 2,
        AttackPoll = 3,
        Recover = 4,
        Skill = 5,
        SkillPoll = 6,
        Damage = 7,
        ItemGet = 8,
        Step = 9,
        StepPoll = 10,
        Push = 11,
    };

    explicit CharacterAct(ActType type) : Type(type) {}
    virtual ~CharacterAct() = default;

    const ActType Type;

    // The act's first-frame work.
    virtual void Start(GameEngine* gameEngine, CharacterObject& characterObject) {
        (void)gameEngine;
        (void)characterObject;
    }
    // Runs Start on the first executed frame; acts call this first.
    virtual void Execute(GameEngine* gameEngine, CharacterObject& characterObject) {
        if (_first) {
            _first = false;
            Start(gameEngine, characterObject);
        }
    }
    virtual bool IsEnd() const { return true; }

    // The act starts afresh on its next executed frame.
    void SetFirst() { _first = true; }

private:
    bool _first = true;
};
