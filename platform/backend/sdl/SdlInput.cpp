/*
 * Collects SDL events into held keys, pointer, fingers and wheel, and turns them into one
 * InputState per frame. Handle only records; Frame works out touch phases by comparing the present
 * state with what it last reported, then moves its one-frame flags on, which is why it must run
 * exactly once per frame. Touches come from one source at a time: fingers go before the mouse, and
 * the wheel's pinch is added only when neither gave a touch.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/backend/sdl/SdlWindow.h"

namespace platform {

namespace {

// How long a pinch lasts after the last wheel step, and its gap per step.
constexpr float kPinchHold = 0.25f;
constexpr float kPinchStart = 200.0f;
constexpr float kPinchStep = 24.0f;

int KeyIndex(SDL_Scancode code) {
    // Scancodes name physical positions, so the W A S D block stays in place on other keyboard
    // layouts. Other keys give -1, which Handle skips.
    switch (code) {
        case SDL_SCANCODE_W:
            return static_cast<int>(KeyCode::W);
        case SDL_SCANCODE_A:
            return static_cast<int>(KeyCode::A);
        case SDL_SCANCODE_S:
            return static_cast<int>(KeyCode::S);
        case SDL_SCANCODE_D:
            return static_cast<int>(KeyCode::D);
        case SDL_SCANCODE_UP:
            return static_cast<int>(KeyCode::UpArrow);
        case SDL_SCANCODE_DOWN:
            return static_cast<int>(KeyCode::DownArrow);
        case SDL_SCANCODE_LEFT:
            return static_cast<int>(KeyCode::LeftArrow);
        case SDL_SCANCODE_RIGHT:
            return static_cast<int>(KeyCode::RightArrow);
        default:
            return -1;
    }
}

// The numeric pad steers like a stick: its eight outer keys as (x, y) with up
// at y = -1, and 5 at rest.
bool KeypadDirection(SDL_Scancode code, int& x, int& y) {
    switch (code) {
        case SDL_SCANCODE_KP_7: x = -1, y = -1; return true;
        case SDL_SCANCODE_KP_8: x = 0, y = -1; return true;
        case SDL_SCANCODE_KP_9: x = 1, y = -1; return true;
        case SDL_SCANCODE_KP_4: x = -1, y = 0; return true;
        case SDL_SCANCODE_KP_6: x = 1, y = 0; return true;
        case SDL_SCANCODE_KP_1: x = -1, y = 1; return true;
        case SDL_SCANCODE_KP_2: x = 0, y = 1; return true;
        case SDL_SCANCODE_KP_3: x = 1, y = 1; return true;
        default: return false;
    }
}

TouchPhase PhaseOf(bool began, bool ended, const Vector2& now, const Vector2& before) {
    // Ended is tested first, so a finger that moves and lifts in the same frame still reports its
    // end.
    if (ended) return TouchPhase::Ended;
    if (began) return TouchPhase::Began;
    return now == before ? TouchPhase::Stationary : TouchPhase::Moved;
}

}  // namespace

Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    float rx = 0, ry = 0;
    _window.WindowToRender(windowX, windowY, rx, ry);
    // SDL counts y from the top, so it is flipped: with a render height of 720, y 100 becomes 620.
    return Vector2(rx, static_cast<float>(_window.RenderHeight()) - ry);
}

Vector2 SdlInput::FingerToScreen(float normalizedX, float normalizedY) const {
    int w = 0, h = 0;
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // first: 0.5 of a width of 1280 is 640. From there they take the mouse's path.
    SDL_GetWindowSize(_window.Window(), &w, &h);
    return ToScreen(normalizedX * static_cast<float>(w), normalizedY * static_cast<float>(h));
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as fingers
            _mouse = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _mouse = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            _mouseHeld = true;
            // Remembers the press even if the button is up again before Frame runs; without it a
            // quick click would vanish.
            _pressedThisFrame = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _mouse = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            _mouseHeld = false;
            break;
        case SDL_MOUSEWHEEL: {
            // A new pinch starts from the fixed gap, while one already running goes on from the
            // gap it has.
            if (!_pinchActive) _pinchGap = kPinchStart;
            const float steps =
                event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            // One step up from the start gives 200 + 24 = 224, one step down 176. The lower limit
            // keeps the two touches from meeting or crossing.
            _pinchGap = std::clamp(_pinchGap + steps * kPinchStep, 20.0f, 2000.0f);
            // Each step restarts the hold, so steady scrolling stays one pinch.
            _pinchTime = kPinchHold;
            break;
        }
        case SDL_FINGERDOWN: {
            Finger f;
            // Both positions start equal, so the first report shows no movement.
            f.position = f.reported = FingerToScreen(event.tfinger.x, event.tfinger.y);
            // Ids come from a counter, not from SDL, so they also give the touch-down order that
            // Frame sorts by.
            f.id = _nextFingerId++;
            _fingers[event.tfinger.fingerId] = f;
            break;
        }
        case SDL_FINGERMOTION:
            if (auto it = _fingers.find(event.tfinger.fingerId); it != _fingers.end())
                it->second.position = FingerToScreen(event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERUP:
            if (auto it = _fingers.find(event.tfinger.fingerId); it != _fingers.end()) {
                it->second.position = FingerToScreen(event.tfinger.x, event.tfinger.y);
                // The finger is only marked here; Frame removes it after reporting the end.
                it->second.ended = true;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (int k = KeyIndex(event.key.keysym.scancode); k >= 0) _keys[k] = event.type == SDL_KEYDOWN;
            // Keypad 9 is (1, -1) and lands at index 2, keypad 1 is (-1, 1) and lands at 6. Index
            // 4, the middle key, is never set.
            if (int x = 0, y = 0; KeypadDirection(event.key.keysym.scancode, x, y))
                _keypad[static_cast<size_t>((y + 1) * 3 + (x + 1))] = event.type == SDL_KEYDOWN;
            // Editing keys reach a focused input field with the typed text.
            if (event.type == SDL_KEYDOWN) {
                const SDL_Keycode key = event.key.keysym.sym;
                // SDL repeats key-down events while a key is held, so holding Backspace adds one
                // '\b' per repeat.
                if (key == SDLK_BACKSPACE) _typed += '\b';
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) _typed += '\n';
            }
            break;
        case SDL_TEXTINPUT:
            _typed += event.text.text;
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while the window was away would otherwise stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                _keys.fill(false);
                _keypad.fill(false);
            }
            break;
        default:
            break;
    }
}

InputState SdlInput::Frame(float deltaSeconds) {
    InputState state;
    state.keys = _keys;
    state.typedText = std::move(_typed);
    // A moved-from string has no specified content, so it is cleared to keep old text out of the
    // next frame.
    _typed.clear();
    auto held = [&](KeyCode k) { return _keys[static_cast<size_t>(k)] ? 1.0f : 0.0f; };
    float keypadX = 0.0f, keypadY = 0.0f;
    for (int i = 0; i < 9; ++i) {
        if (!_keypad[static_cast<size_t>(i)]) continue;
        // Undoes the index made in Handle: 2 gives x = 2 % 3 - 1 = 1 and y = 2 / 3 - 1 = -1. Held
        // keys add up, so 8 and 6 together steer diagonally.
        keypadX += static_cast<float>(i % 3 - 1);
        keypadY += static_cast<float>(i / 3 - 1);
    }
    // The axes read as a stick does: right is positive, up is negative.
    state.horizontal = std::clamp(
        held(KeyCode::D) + held(KeyCode::RightArrow) - held(KeyCode::A) - held(KeyCode::LeftArrow) + keypadX, -1.0f,
        1.0f);
    // Opposite keys cancel out, and doubled ones are limited: W with the up arrow sums to -2 and
    // reads as -1.
    state.vertical = std::clamp(
        held(KeyCode::S) + held(KeyCode::DownArrow) - held(KeyCode::W) - held(KeyCode::UpArrow) + keypadY, -1.0f,
        1.0f);

    // Real fingers first, in the order they touched down.
    std::vector<std::pair<int64_t, Finger*>> fingers;
    // The map is ordered by SDL's id, so a sorted list of pointers is made. They point into
    // _fingers, so nothing may be erased from it until the state is complete.
    for (auto& [sdlId, f] : _fingers) fingers.push_back({sdlId, &f});
    std::sort(fingers.begin(), fingers.end(), [](auto& a, auto& b) { return a.second->id < b.second->id; });
    for (auto& [sdlId, f] : fingers) {
        state.touches.push_back(
            Touch{f->id, f->position, PhaseOf(f->began, f->ended, f->position, f->reported)});
        // Moved on only after the touch is stored, as PhaseOf needs the previous values.
        f->began = false;
        f->reported = f->position;
    }

    // The mouse: held as the button is, except that a click shorter than a
    // frame is held for one frame and let go in the next.
    bool mouseDown;
    // A click that starts and ends between two frames is down in the first, which sets
    // _releaseDeferred, and up in the second. _pressedThisFrame isn't cleared in this branch, so a
    // press arriving meanwhile counts in the frame after.
    if (_releaseDeferred) {
        mouseDown = false;
        _releaseDeferred = false;
    } else {
        mouseDown = _mouseHeld || _pressedThisFrame;
        _releaseDeferred = _pressedThisFrame && !_mouseHeld;
        _pressedThisFrame = false;
    }
    // Having been reported held is enough to enter, which gives a released button its one Ended
    // touch.
    if (fingers.empty() && (mouseDown || _mouseReportedHeld)) {
        const TouchPhase phase = !mouseDown                      ? TouchPhase::Ended
                                 : !_mouseReportedHeld           ? TouchPhase::Began
                                 : _mouse == _mouseTouchReported ? TouchPhase::Stationary
                                                                 : TouchPhase::Moved;
        state.touches.push_back(Touch{0, _mouse, phase});
    }
    _mouseReportedHeld = mouseDown;
    _mouseTouchReported = _mouse;

    // The wheel's pinch: two touches either side of the pointer.
    const bool pinchLive = _pinchTime > 0.0f;
    // _pinchActive carries the pinch one frame past its time so that Ended is sent. With frames of
    // 0.1 s, the time left reads 0.25, 0.15, 0.05 and 0, giving Began, Moved, Moved, Ended.
    if (pinchLive || _pinchActive) {
        const Vector2 half(_pinchGap * 0.5f, 0.0f);
        const TouchPhase phase = !_pinchActive ? TouchPhase::Began
                                 : pinchLive   ? TouchPhase::Moved
                                               : TouchPhase::Ended;
        if (state.touches.empty()) {
            state.touches.push_back(Touch{100, _mouse - half, phase});
            state.touches.push_back(Touch{101, _mouse + half, phase});
        }
        // Updated outside the test above, so the pinch runs out on time even while real touches
        // hide it.
        _pinchActive = pinchLive;
        _pinchTime = std::max(0.0f, _pinchTime - deltaSeconds);
    }

    if (!fingers.empty()) {
        // The earliest finger still known is the pointer. In the frame it lifts, it reads as
        // released but still gives its last position.
        state.pointerHeld = !fingers.front().second->ended;
        state.pointerPosition = fingers.front().second->position;
    } else {
        state.pointerHeld = mouseDown;
        state.pointerPosition = _mouse;
    }

    // Fingers that ended were reported once; a mouse release takes effect now.
    for (auto it = _fingers.begin(); it != _fingers.end();)
        it = it->second.ended ? _fingers.erase(it) : std::next(it);
    return state;
}

}  // namespace platform
