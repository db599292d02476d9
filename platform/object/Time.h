#pragma once

namespace platform {

// The engine clock: frame delta and game time since launch (the sum of the
// deltas). The back end advances it once at the start of every frame.
class Time {
public:
    static float DeltaTime() { return _deltaTime; }
    static float GameTime() { return _gameTime; }
    static long FrameCount() { return _frameCount; }

    static void Advance(float delta) {
        _deltaTime = delta;
        _gameTime += delta;
        ++_frameCount;
    }
    // Sets the game time directly (tests start a scenario at a given time).
    static void SetGameTime(float gameTime) { _gameTime = gameTime; }
    static void Reset() {
        _deltaTime = 0.0f;
        _gameTime = 0.0f;
        _frameCount = 0;
    }

private:
    static inline float _deltaTime = 0.0f;
    static inline float _gameTime = 0.0f;
    static inline long _frameCount = 0;
};

}  // namespace platform
