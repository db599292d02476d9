#pragma once
// A particle emitter: while playing it emits `emissionRate` particles a second
// (game time), up to `maxParticles` alive at once; each starts at the object's
// place with `startVelocity` and a start colour, moves in a straight line and
// dies after `startLifetime` seconds; a shape box spreads the starts. Stopping ends emission; live particles
// play out. The state is plain data, so tests read what is alive.
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

class ParticleSystem final : public Component {
public:
    // A fixed start colour, or a random blend between two colours per particle.
    struct StartColor {
        enum class Mode { Color, TwoColors };
        Mode mode = Mode::Color;
        platform::Color colorMin = platform::Color::White();
        platform::Color colorMax = platform::Color::White();

        static StartColor Fixed(const platform::Color& c) { return {Mode::Color, c, c}; }
        static StartColor Between(const platform::Color& a, const platform::Color& b) {
            return {Mode::TwoColors, a, b};
        }
        bool operator==(const StartColor&) const = default;
    };

    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;  // units a second
        Color color;
        float age = 0.0f;
        float lifetime = 0.0f;
    };

    int maxParticles = 1000;
    float emissionRate = 10.0f;
    float startLifetime = 5.0f;
    Vector3 startVelocity;
    // Particles start anywhere in a box of this size around the object's place
    // (three draws each); a zero box is the object's place itself (no draw).
    Vector3 shapeBox;
    StartColor startColor;
    bool playOnAwake = true;
    // Seconds of emission after Play, then it stops by itself; 0 emits until stopped.
    float duration = 0.0f;

    void Play() {
        _playing = true;
        _playTime = 0.0f;
    }
    // Ends emission; particles already alive play out.
    void Stop() { _playing = false; }
    // Drops every live particle and the part-emitted one.
    void Clear();
    bool isPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

protected:
    void Awake() override {
        if (playOnAwake) Play();
    }
    void Update() override;

private:
    void Step(float dt);
    void Emit();
    // Notes that particles began or ceased to live.
    void LivingChanged();

    std::vector<Particle> _particles;
    float _emitDue = 0.0f;  // particles owed to the emission rate
    float _playTime = 0.0f;
    bool _playing = false;
};

}  // namespace platform
