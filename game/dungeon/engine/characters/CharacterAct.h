#pragma once
// Everything a character visibly does is an act: it plays one action over
// several frames and reports when it has ended. Each character holds exactly
// one active act.
#include "game/core/SoundDatabase.h"
#include "platform/math/Vector3.h"

class CharacterObject;
class ColorRGB;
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

    // The cut-in shows only for the player's own skills from a skill piece at
    // normal move speed; its wait belongs to the skill's timing.
    static bool IsSkillCutin(const CharacterObject& characterObject, bool useItem);
    // The player's picture across the screen in the player's colours.
    static void SkillCutin(GameEngine* gameEngine, CharacterObject& characterObject);
    // The chant glow at `position` in the effect tint of `power`; its sound comes with it.
    static void CreateChant(const platform::Vector3& position, const ColorRGB& power);
    // Status minus the cost, clamped to 0..255, every channel at least 1.
    static void UseSkillCost(CharacterObject& characterObject, const ColorRGB& cost);
    // Plays a clip of the sound database once, when a sound manager exists.
    static void PlaySe(SoundDatabase::Clip SoundDatabase::*clip);

private:
    bool _first = true;
};
