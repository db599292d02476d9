#pragma once
// The text window at the bottom of the dungeon HUD. In the adventure part it
// types queued dialogue one character at a time, each line waiting for a
// click; in the game part every message becomes a floating log line. Every
// message also goes to a backlog of the last 30 entries with turn headers,
// shown in the log window.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/scenario/AdventureSystem.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/asset/Template.h"
#include "platform/object/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BattleMainUIBridge;
class BattleLogUIBridge;
class BattleMessageOneUIBridge;
class TurnSystem;
struct AdventureParam;

class MessageWindow : public CustomBehaviour {
    PLATFORM_REGISTRABLE(MessageWindow);

public:
    static constexpr float Mergine = 36.0f;

    class Message {
    public:
        explicit Message(std::string msg) : Msg(std::move(msg)) {}
        std::string Msg;
        float ViewTime = 1.0f;

        // Takes a colour tag that starts at the next character whole.
        void CheckColorCode();
        // One frame of typing; true while the whole text is shown.
        bool Execute(AdventureSystem::AdvPartType type, AdventureParam& param, bool skipOk);
        // The part to show; an open colour is closed.
        std::string GetMsg() const;
        bool IsNext() const { return ViewTime < 0.0f || _next; }
        // Characters shown, counted in code points.
        int Current() const { return _current; }

    private:
        int _current = 0;
        float _charTime = 0.0f;
        bool _next = false;
        bool _colorTag = false;
    };

    class Backlog {
    public:
        static constexpr int MaxEntries = 30;
        // A turn of 0 or more that differs from the last one first gets a header.
        void Add(int turn, const std::string& text);
        std::string Combine() const;
        const std::deque<std::string>& Logs() const { return _logs; }

    private:
        std::deque<std::string> _logs;
        int _turn = 0;
    };

    bool SkipOk = true;
    bool FlowText = true;

    // Creates the log window and binds the HUD's log button; ends when it exists.
    platform::Routine Initialize();
    // The HUD's skip button plays the button sound, then the action.
    void SetSkipEvent(std::function<void()> action);

    void Add(bool view, const TurnSystem* turnSystem, const std::string& msg);
    void Execute(AdventureParam& param);
    void Clear();
    void Finish();
    void SetLabel(bool view, const std::string& name);
    void SetAdvPartType(AdventureSystem::AdvPartType type);
    void SetFlowText(bool flag) { FlowText = flag; }
    bool IsEmpty() const { return _messages.empty(); }
    bool IsBacklog() const;
    // The message panel (the target of a plain Tilt).
    platform::RectTransform* Window() const;

    void BtnOpenBacklog();
    void BtnCloseBacklog();
    void BtnDown();
    void BtnUp();

    const Backlog& GetBacklog() const { return _backlog; }
    // The log lines on screen, oldest first.
    std::vector<platform::GameObject*> LogLines() const;
    AdventureSystem::AdvPartType PartType() const { return _advPartType; }

protected:
    void Awake() override;

private:
    void SetMainText(const std::string& text);
    static void SetShown(platform::GameObject* object, bool shown);

    platform::Ref<BattleMainUIBridge> _mainUI;
    std::shared_ptr<platform::Template> _prefabText;
    platform::Ref<platform::Text> _message;
    platform::Ref<platform::RectTransform> _label;
    platform::Ref<platform::Text> _labelText;
    platform::Ref<platform::RectTransform> _locate;
    platform::Ref<platform::GameObject> _backlogWindow;
    platform::Ref<BattleLogUIBridge> _logUI;
    std::vector<std::shared_ptr<BattleMessageOneUIBridge>> _texts;
    int _move = 0;
    float _length = 0.0f;
    float _clearTime = 0.0f;
    std::shared_ptr<Message> _currentMessage;
    Backlog _backlog;
    AdventureSystem::AdvPartType _advPartType = AdventureSystem::AdvPartType::Game;
    platform::Vector3 _mouse;
    // Only the input controller's own lock is kept: the dialog game lock has
    // its own owners, and writing it back here could leave it set for ever.
    bool _lock = false;
    std::deque<std::shared_ptr<Message>> _messages;
};
