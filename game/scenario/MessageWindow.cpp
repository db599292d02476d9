/*
 * Shows text in two ways, depending on the part. In the game part Add creates a separate line
 * object per message, and Execute scrolls the lines up and clears them after a pause. Otherwise
 * Add queues messages, and Execute takes one at a time and writes it into the main text, typed out
 * character by character in the adventure part. Non-empty messages also go into the backlog, which
 * has its own window and holds the input lock while open. The HUD parts are fetched in Awake and
 * tested before use.
 */
#include "game/scenario/MessageWindow.h"

#include "game/core/SoundManager.h"
#include "game/dungeon/engine/hud/BattleLogUIBridge.h"
#include "game/dungeon/engine/hud/BattleMainUIBridge.h"
#include "game/dungeon/engine/hud/BattleMessageOneUIBridge.h"
#include "game/dungeon/engine/input/InputController.h"
#include "game/dungeon/engine/rules/TurnSystem.h"
#include "game/scenario/AdventureParam.h"
#include "platform/codec/Utf8.h"
#include "platform/input/Input.h"
#include "platform/object/Time.h"
#include "platform/ui/EventTrigger.h"

namespace {

void PlayButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSe();
}

}  // namespace

// Jumps over a colour tag at the typing position so that it never appears half typed. _current
// counts characters, not bytes, hence the conversions both ways. In "a<color=red>b</color>" a
// _current of 1 moves to 12 and marks the colour open; after the b, 13 moves to 21 and marks it
// closed. A tag without '>' runs to the end of the text.
void MessageWindow::Message::CheckColorCode() {
    const size_t at = platform::Utf8::ByteEnd(Msg, static_cast<size_t>(_current));
    if (at >= Msg.size() || Msg[at] != '<') return;
    _colorTag = !_colorTag;
    const size_t close = Msg.find('>', at);
    const size_t end = close == std::string::npos ? Msg.size() : close + 1;
    _current = static_cast<int>(platform::Utf8::Count(std::string_view(Msg).substr(0, end)));
}

bool MessageWindow::Message::Execute(AdventureSystem::AdvPartType type, AdventureParam& param, bool skipOk) {
    const int length = static_cast<int>(platform::Utf8::Count(Msg));
    if (type != AdventureSystem::AdvPartType::Adventure) {
        // Outside the adventure part the whole line counts as typed at once and only its view time
        // runs down.
        _current = length;
        _colorTag = false;
        ViewTime -= platform::Time::DeltaTime();
        return true;
    }
    _charTime -= platform::Time::DeltaTime();
    if (_charTime <= 0.0f) {
        // Not carried over: at most one character per frame.
        _charTime = 0.03f;
        if (_current < length) {
            ++_current;
            CheckColorCode();
        }
    }
    // A line in a scenario ends only by a click.
    ViewTime = 10.0f;
    // The first click completes a line that is still being typed, and a click on a complete line
    // asks for the next one. With skipOk false clicks do nothing.
    if (param.MouseDown && skipOk) {
        if (_current >= length) {
            _next = true;
        } else {
            _current = length;
            _colorTag = false;
        }
    }
    return _current >= length;
}

std::string MessageWindow::Message::GetMsg() const {
    std::string shown = platform::Utf8::Cut(Msg, static_cast<size_t>(_current));
    // The cut may fall between an opening tag and its closing one, so the open colour is closed
    // here: "<color=red>bc</color>" with only b typed shows as "<color=red>b</color>".
    if (_colorTag) shown += "</color>";
    return shown;
}

void MessageWindow::Backlog::Add(int turn, const std::string& text) {
    // A heading is added only when the turn changes. A negative turn means none is known: the line
    // is logged without a heading and the remembered turn stays. Headings count as entries towards
    // MaxEntries.
    if (turn >= 0 && turn != _turn) _logs.push_back("\n Turn:" + std::to_string(turn));
    if (turn >= 0) _turn = turn;
    _logs.push_back(text);
    while (static_cast<int>(_logs.size()) > MaxEntries) _logs.pop_front();
}

std::string MessageWindow::Backlog::Combine() const {
    std::string all;
    for (const std::string& entry : _logs) all += "\n\n" + entry;
    return all;
}

void MessageWindow::SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void MessageWindow::Awake() {
    // Without a HUD these references stay empty and the methods using them do nothing.
    if (BattleMainUIBridge* hud = _mainUI.get()) {
        _message = hud->_txtMessage;
        _locate = hud->_locateMessage;
        _label = hud->_nameLabel;
        _labelText = hud->_txtNameLabel;
    }
    if (_label) SetShown(_label->gameObject(), false);
    SetMainText("");
}

platform::Routine MessageWindow::Initialize() {
    // Shared with the callback, which may run after this routine is gone. It is set before the
    // callback's early return, so a log window that fails to load still ends the wait.
    auto done = std::make_shared<bool>(false);
    platform::Ref<MessageWindow> self(this);
    BattleLogUIBridge::Instantiate([self, done](BattleLogUIBridge* log) {
        *done = true;
        if (!self || log == nullptr) return;
        self->_logUI = log;
        BattleLogUIComponents& ui = log->Components;
        ui.SetLogText("");
        if (ui.Frame) {
            self->_backlogWindow = ui.Frame->gameObject();
            SetShown(ui.Frame->gameObject(), false);
            // Press and release are watched separately so that BtnUp can tell a tap, which closes
            // the backlog, from a drag.
            auto* trigger = ui.Frame->gameObject()->AddComponent<platform::EventTrigger>();
            trigger->AddEntry(platform::PointerEventType::PointerDown, [self](const platform::PointerEventData&) {
                if (self) self->BtnDown();
            });
            trigger->AddEntry(platform::PointerEventType::PointerUp, [self](const platform::PointerEventData&) {
                if (self) self->BtnUp();
            });
        }
        if (ui.Close) ui.Close->onClick.AddListener([self] {
                if (self) self->BtnCloseBacklog();
            });
        if (BattleMainUIBridge* hud = self->_mainUI.get(); hud && hud->_btnLog)
            hud->_btnLog->onClick.AddListener([self] {
                if (self) self->BtnOpenBacklog();
            });
    });
    while (!*done) co_yield nullptr;
}

void MessageWindow::SetSkipEvent(std::function<void()> action) {
    BattleMainUIBridge* hud = _mainUI.get();
    if (hud == nullptr || !hud->_btnSkip) return;
    hud->_btnSkip->onClick.AddListener([action = std::move(action)] {
        PlayButton();
        if (action) action();
    });
}

void MessageWindow::SetMainText(const std::string& text) {
    if (_message) _message->SetText(text);
}

void MessageWindow::Add(bool view, const TurnSystem* turnSystem, const std::string& msg) {
    // Logged before any decision about showing it, so lines with view false can still be read in
    // the backlog. Without a turn system the turn is passed as -1.
    if (!msg.empty()) _backlog.Add(turnSystem != nullptr ? turnSystem->UseTurnCount : -1, msg);
    auto message = std::make_shared<Message>(msg);
    BattleMainUIBridge* hud = _mainUI.get();
    // Queued for Execute whatever view says. FlowText is not touched on this path, so in the
    // adventure part the line waits until it is set from outside.
    if (_advPartType != AdventureSystem::AdvPartType::Game) {
        if (hud != nullptr) hud->SetViewMessage(true);
        _messages.push_back(std::move(message));
        return;
    }
    if (msg.empty() || !view) return;
    if (hud != nullptr) hud->SetViewMessage(true);
    _clearTime = 0.0f;
    auto line = BattleMessageOneUIBridge::Instantiate(_locate ? _locate->gameObject() : nullptr, _prefabText);
    if (line) line->SetText(msg);
    _texts.push_back(line);
    // Lines hang one pitch apart below 18 and the parent does the scrolling. Emptied slots stay in
    // the list because the index sets the height; erasing them would pull the remaining lines up.
    for (size_t i = 0; i < _texts.size(); ++i)
        if (_texts[i]) _texts[i]->SetPosition({0.0f, 18.0f - Mergine * static_cast<float>(i), 0.0f});
    // From the third line on, each new one adds a scroll step. From the fourth on, the oldest one
    // left is removed, so three remain: a fifth line finds slot 0 empty and clears slot 1.
    if (_texts.size() >= 3) ++_move;
    if (_texts.size() >= 4) {
        for (auto& slot : _texts) {
            if (!slot) continue;
            slot->Destroy();
            slot.reset();
            break;
        }
    }
    FlowText = true;
}

void MessageWindow::Execute(AdventureParam& param) {
    if (_advPartType == AdventureSystem::AdvPartType::Game) {
        if (_move > 0) {
            // Ten pitches per second, so one step takes about a tenth of a second.
            float step = platform::Time::DeltaTime() * Mergine * 10.0f;
            const float previous = _length;
            _length += step;
            if (_length > Mergine) {
                // The last movement of a step is cut, so every step is exactly one pitch.
                step = Mergine - previous;
                --_move;
                _length = 0.0f;
            }
            if (_locate) {
                platform::Vector3 p = _locate->LocalPosition();
                p.y += step;
                _locate->SetLocalPosition(p);
            }
            _clearTime = 0.0f;
        } else {
            // Counts only while nothing scrolls, and Add resets it, so the lines vanish 1.3
            // seconds after the last activity.
            _clearTime += platform::Time::DeltaTime();
            if (_clearTime > 1.3f) {
                _clearTime = 0.0f;
                Clear();
            }
        }
    }
    if (!_currentMessage) {
        if (_messages.empty())
            FlowText = _advPartType != AdventureSystem::AdvPartType::Adventure;
        else {
            _currentMessage = _messages.front();
            // A line may begin with a tag, which has to be skipped before the first character is
            // typed.
            _currentMessage->CheckColorCode();
        }
        SetMainText("");
        return;
    }
    // The line taken from the queue stays blank until the flow is switched on.
    if (!FlowText) return;
    _currentMessage->Execute(_advPartType, param, SkipOk);
    SetMainText(_currentMessage->GetMsg());
    if (_currentMessage->IsNext()) {
        // The current line stays at the front of the queue while shown. Clear may have emptied the
        // queue since, and new lines may have followed, so the front is compared before it is
        // popped; otherwise an unread line could be lost.
        if (!_messages.empty() && _messages.front() == _currentMessage) _messages.pop_front();
        _currentMessage.reset();
    }
}

// Removes the queue and the log lines and moves their parent back to zero, so the next line starts
// at the top again. The current line is left alone; Finish drops it too.
void MessageWindow::Clear() {
    if (BattleMainUIBridge* hud = _mainUI.get()) hud->SetViewMessage(false);
    _messages.clear();
    _move = 0;
    _length = 0.0f;
    for (auto& line : _texts)
        if (line) line->Destroy();
    _texts.clear();
    if (_locate) _locate->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void MessageWindow::Finish() {
    _currentMessage.reset();
    Clear();
}

void MessageWindow::SetLabel(bool view, const std::string& name) {
    if (_labelText) _labelText->SetText(name);
    if (_label) SetShown(_label->gameObject(), view);
}

void MessageWindow::SetAdvPartType(AdventureSystem::AdvPartType type) {
    _advPartType = type;
    BattleMainUIBridge* hud = _mainUI.get();
    if (type == AdventureSystem::AdvPartType::Adventure) {
        if (hud != nullptr) {
            hud->SetViewMessage(true);
            hud->SetViewSkip(true);
        }
        // Holds the dialogue back at the start of a scenario; the game part lets it flow at once.
        FlowText = false;
    } else {
        FlowText = true;
        if (hud != nullptr) hud->SetViewSkip(false);
    }
}

bool MessageWindow::IsBacklog() const { return _backlogWindow && _backlogWindow->ActiveSelf(); }

platform::RectTransform* MessageWindow::Window() const {
    BattleMainUIBridge* hud = _mainUI.get();
    return hud != nullptr ? hud->_messageWindow.get() : nullptr;
}

void MessageWindow::BtnOpenBacklog() {
    InputController* input = InputController::Instance();
    // Remembers the lock as it was, because a scenario may already hold it. Closing puts this
    // value back instead of simply unlocking the dungeon input.
    _lock = input != nullptr && input->OwnLock();
    if (input != nullptr) input->SetInputLock(true);
    if (BattleLogUIBridge* log = _logUI.get()) {
        // The text is built on opening, so lines added while the window is open appear the next
        // time.
        log->Components.SetLogText(_backlog.Combine());
        if (log->Components.ScrollView) log->Components.ScrollView->SetScrollPosition(0.0f);
    }
    SetShown(_backlogWindow.get(), true);
    PlayButton();
}

void MessageWindow::BtnCloseBacklog() {
    if (InputController* input = InputController::Instance()) input->SetInputLock(_lock);
    SetShown(_backlogWindow.get(), false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSe();
}

void MessageWindow::BtnDown() {
    const platform::Vector2 p = platform::Input::MousePosition();
    _mouse = {p.x, p.y, 0.0f};
}

void MessageWindow::BtnUp() {
    const platform::Vector2 p = platform::Input::MousePosition();
    const float dx = p.x - _mouse.x;
    const float dy = p.y - _mouse.y;
    // Compares squared distances: a movement of (0.6, 0.6) gives 0.72 and closes the backlog,
    // while (1, 0) gives 1 and counts as a drag.
    if (dx * dx + dy * dy < 1.0f) BtnCloseBacklog();
}

std::vector<platform::GameObject*> MessageWindow::LogLines() const {
    std::vector<platform::GameObject*> lines;
    for (const auto& line : _texts)
        if (line && line->GameObject() != nullptr) lines.push_back(line->GameObject());
    return lines;
}

PLATFORM_REGISTER_COMPONENT(MessageWindow, "MessageWindow") {
    // Only the HUD and the line template are registered; the text, label and line parent come from
    // the HUD in Awake.
    type.Field("_mainUI", &MessageWindow::_mainUI).Field("_prefabText", &MessageWindow::_prefabText);
}
