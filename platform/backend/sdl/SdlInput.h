#pragma once
// Window events to the engine's input state: the mouse is the primary pointer
// and, while its button is held, a touch; SDL finger events are touches; W A S
// D and the arrows are keys; they and the numeric pad give the two axes, read
// as a stick (up is a negative "Vertical"); typed text (with backspace
// and return) goes to input fields; the wheel plays a pinch of two touches
// around the pointer. Positions are screen pixels, origin lower-left.
#include <cstdint>
#include <map>
#include <string>

#include "platform/input/Input.h"

union SDL_Event;

namespace platform {

class SdlWindow;

class SdlInput {
public:
    // Window and render coordinates come from the window; the screen's pixel
    // size is the render resolution.
    explicit SdlInput(const SdlWindow& window) : _window(window) {}

    void Handle(const SDL_Event& event);
    // The state of the coming frame; call once per frame after the events.
    InputState Frame(float deltaSeconds);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    Vector2 FingerToScreen(float normalizedX, float normalizedY) const;

    const SdlWindow& _window;

    bool _mouseHeld = false;
    bool _pressedThisFrame = false;
    // A press and release inside one frame shows as held for that frame.
    bool _releaseDeferred = false;
    bool _mouseReportedHeld = false;
    Vector2 _mouseTouchReported;
    Vector2 _mouse;

    struct Finger {
        Vector2 position;
        Vector2 reported;
        bool began = true;
        bool ended = false;
        int id = 0;
    };
    std::map<int64_t, Finger> _fingers;  // by SDL finger id, kept in first-down order by `id`
    int _nextFingerId = 0;

    // The wheel's pinch: the gap between two made-up touches and the time left.
    float _pinchGap = 0.0f;
    float _pinchTime = 0.0f;
    bool _pinchActive = false;

    std::array<bool, static_cast<size_t>(KeyCode::Count)> _keys{};
    // Numeric pad keys held, by (y + 1) * 3 + (x + 1) with up at y = -1.
    std::array<bool, 9> _keypad{};
    std::string _typed;
};

}  // namespace platform
