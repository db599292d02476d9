#pragma once
// Pointer, touches, keys and axes. A back end hands over the whole input
// state before each frame; Sample() fixes the "went down / went up this
// frame" flags once, so every component of the frame sees the same values.
// Nothing here reads the operating system.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

enum class KeyCode { W, A, S, D, UpArrow, DownArrow, LeftArrow, RightArrow, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// What the back end reports for one frame.
struct InputState {
    // The primary button: mouse button 0 or the first touch.
    bool pointerHeld = false;
    // Screen pixels, origin at the lower left.
    Vector2 pointerPosition;
    std::vector<Touch> touches;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
    // -1..1, unsmoothed, as a stick reports them: right and down are positive.
    float horizontal = 0.0f;
    float vertical = 0.0f;
    // Text typed this frame (UTF-8; '\b' deletes, '\n' submits).
    std::string typedText;
};

class Input {
public:
    // Only the primary button (0) exists; other buttons read as not pressed.
    static bool GetMouseButtonDown(int button) { return button == 0 && _down; }
    static bool GetMouseButton(int button) { return button == 0 && _state.pointerHeld; }
    static bool GetMouseButtonUp(int button) { return button == 0 && _up; }
    static Vector2 MousePosition() { return _state.pointerPosition; }

    static int TouchCount() { return static_cast<int>(_state.touches.size()); }
    // A touch outside 0..TouchCount()-1 reads as a default touch.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key) { return _state.keys[static_cast<size_t>(key)]; }
    // "Horizontal" and "Vertical"; any other name reads 0.
    static float GetAxis(std::string_view name);
    static const std::string& TypedText() { return _state.typedText; }

    // Back end: the state of the coming frame.
    static void SetState(const InputState& state) { _next = state; }
    static const InputState& PendingState() { return _next; }
    // Frame step: takes the pending state and derives the edge flags.
    static void Sample();
    static void Reset();

private:
    static inline InputState _state{};
    static inline InputState _next{};
    static inline bool _down = false;
    static inline bool _up = false;
};

}  // namespace platform
