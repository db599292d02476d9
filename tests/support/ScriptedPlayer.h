#pragma once
// A player for whole runs of the real game, headless. It reads the engine
// (state, the player's cell and life, enemies, floor items, goal, bag, the
// open dialog) and acts only as a person does: held direction keys, taps on
// the HUD's buttons and the bag window by element path through the UI event
// system, dialog answers by the text key of their title or message. Its
// strategy is simple: attack an enemy beside it, else walk to the nearest
// enemy or item, then to the goal; heal from the bag when life runs low. A
// plain policy goes straight for the goal instead.
// Every decision is written to an event log; the log and the final state give
// a digest, so a seeded run can be replayed and compared.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/dungeon/map/MapGeometry.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

class BasicObject;
class DialogUIBridge;
class EnemyObject;
class GameEngine;
class ItemObject;
class MapObject;
class PlayerObject;
class ResultUIBridge;

namespace platform {
class GameObject;
}

namespace testsupport {

class ScriptedPlayer {
public:
    struct Policy {
        // Seek out enemies and swing at one beside the player; off, the
        // player walks past them to the goal, and with nowhere to go stands
        // beside one, spending its turns with swings away from it.
        bool Attack = true;
        // Walk over the floor's items to pick them up.
        bool PickUp = true;
        // A person new to the game: the shortest way to the goal (to the
        // nearest enemy while the floor has none, as a keeper's floor), a
        // swing at an enemy beside it or in the way, and only the finds that
        // lie on that way. Attack and PickUp then only switch the swings off.
        bool Plain = false;
        // Below this share of life, use a healing item from the bag (0: never).
        float HealBelow = 0.5f;
        // Answers by the text key of a dialog's message or title; a dialog
        // whose key is not listed gets Yes (or OK).
        std::map<std::string, bool> Answers{{"NextFloor", true}};
        // Taps the result screen's confirm button; off, the run stops on the
        // result screen for the caller (PlayToResult).
        bool ConfirmResult = true;
        // While a web request is in flight a frame takes no less than its
        // frame time, so the game's time-out counts real time.
        bool Paced = false;
        // The frame time handed to the headless back end.
        float FrameTime = 1.0f / 30.0f;
    };

    ScriptedPlayer() : ScriptedPlayer(Policy{}) {}
    explicit ScriptedPlayer(Policy policy) : _policy(std::move(policy)) {}

    // ---- reading the game ----
    static GameEngine* Engine();
    static PlayerObject* Player();
    // The living enemies of the floor, in the character manager's order.
    static std::vector<EnemyObject*> Enemies();
    static std::vector<ItemObject*> FloorItems();
    static BasicObject* Goal();
    // What the player's bag holds: the item ids of the finds (stones apart,
    // counted by their worth) and of the carried-in items left.
    struct BagContents {
        std::vector<int> Found;
        std::vector<int> CarriedLeft;
        int StoneR = 0, StoneG = 0, StoneB = 0, StoneFree = 0;
        // Finds of the kinds the item screens do not list (coins, status items).
        int FoundUnlisted = 0;
    };
    static BagContents ReadBag();
    // The dialog on the screen, if one is open.
    static DialogUIBridge* OpenDialog();
    // The text key whose text the dialog shows as its message, else as its
    // title; empty when no key matches.
    static std::string DialogKey(const DialogUIBridge& dialog);

    // ---- acting ----
    // One frame: look at the game, decide, hand the input to the back end and step.
    void Frame();
    // The look and decision of a frame alone: the input the coming frame gets
    // (benchmarks time the step apart from the player's thinking).
    platform::InputState NextInput();
    float FrameTime() const { return _policy.FrameTime; }
    // Frames until the sequencer is asked for a scene other than the run,
    // at most maxFrames; the scene asked for, or empty.
    std::string PlayToLeave(int maxFrames);
    // Frames until the in-run result screen stands with its confirm button
    // shown, at most maxFrames; the screen, or none.
    ResultUIBridge* PlayToResult(int maxFrames);
    // A tap (press, then release) on the element at path under root, queued
    // for the next two frames; false when the element is not there.
    bool Tap(const platform::GameObject* root, std::string_view path);
    bool TapAt(platform::Vector2 screen);

    // ---- what happened ----
    const std::vector<std::string>& Events() const { return _events; }
    // FNV-1a over the event log and a line of the final state.
    uint64_t Digest() const;
    std::string FinalState() const;
    int Frames() const { return _frames; }
    int Attacks() const { return _attacks; }
    int Heals() const { return _heals; }
    int FloorsEntered() const { return _floorsEntered; }

private:
    struct Plan {
        enum class Kind { None, Step, Attack, Wait } What = Kind::None;
        StickDirection Direction = StickDirection::Newtral;
        std::string Why;
    };
    void Decide();
    void DecidePlay(GameEngine& engine, PlayerObject& player);
    void AnswerDialog(DialogUIBridge& dialog);
    Plan PlanFrom(GameEngine& engine, PlayerObject& player, int x, int y);
    // Whether the player waits for its next command.
    static bool ReadyForInput(GameEngine& engine, PlayerObject& player);
    void Log(std::string line);
    std::string Where() const;

    Policy _policy;
    // Input of the coming frames, in order; empty: the held keys below.
    std::deque<platform::InputState> _queued;
    StickDirection _held = StickDirection::Newtral;
    std::vector<std::string> _events;
    std::string _finalState;
    int _frames = 0;
    int _attacks = 0;
    int _heals = 0;
    int _floorsEntered = 0;
    const void* _floorSeen = nullptr;
    int _lastState = -1;
    // Decisions at the same cell without a step, to break a stand-off.
    int _stalled = 0;
    int _stallX = -1, _stallY = -1;
    // The cell the last logged step left from.
    std::pair<int, int> _lastStep{-1, -1};
    bool _bagUsed = false;
    // Cells of finds left lying because the bag was full (on this floor).
    std::vector<std::pair<int, int>> _refused;
};

}  // namespace testsupport
