#pragma once
// The one uniform generator of the game rules. Tests inject a generator (a
// seeded one, or a script of exact values) so a run replays draw for draw.
// Secrets never come from here: they use the operating system's source.
#include <cstdint>
#include <memory>

namespace platform {

class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // Float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // Integer in [minInclusive, maxInclusive]; minInclusive when the range is
    // empty. One draw, and maxInclusive stays reachable at INT_MAX, where the
    // half-open bound would overflow. The default goes through the half-open
    // draw; a generator that can cover the whole int range overrides it.
    virtual int RangeInclusive(int minInclusive, int maxInclusive);
};

// xorshift128 seeded through a splitmix step: fast, and the same on every machine.
class SeededRandom final : public RandomGenerator {
public:
    explicit SeededRandom(uint32_t seed = 0);
    void Seed(uint32_t seed);
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        // The span can exceed INT_MAX; compute it unsigned.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<int64_t>(NextU32() % span));
    }
    float Range(float minInclusive, float maxInclusive) override;
    int RangeInclusive(int minInclusive, int maxInclusive) override;
    uint32_t NextU32() {
        const uint32_t t = _x ^ (_x << 11);
        _x = _y;
        _y = _z;
        _z = _w;
        _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
        return _w;
    }

    // Range(minInclusive, maxExclusive) drawn again and again with the same
    // bounds, as in a search over random cells: the same values from the same
    // draws, with the division worked out once.
    class FixedRange {
    public:
        FixedRange(int minInclusive, int maxExclusive);
        int Draw(SeededRandom& generator) const {
            if (_empty) return _min;
            const uint32_t draw = generator.NextU32();
            if (_wide) return static_cast<int>(_min + static_cast<int64_t>(draw));
            // draw % span by multiplication (exact for every 32-bit draw and span).
            const uint64_t low = _inverse * draw;
            const auto remainder = static_cast<uint32_t>((static_cast<unsigned __int128>(low) * _span) >> 64);
            return static_cast<int>(_min + static_cast<int64_t>(remainder));
        }

    private:
        int _min;
        uint32_t _span = 0;
        uint64_t _inverse = 0;
        bool _empty = false;
        bool _wide = false;  // a span beyond 32 bits: the draw is its own remainder
    };

private:
    uint32_t _x = 0, _y = 0, _z = 0, _w = 0;
};

class Random {
public:
    static int Range(int minInclusive, int maxExclusive) { return Generator().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static int RangeInclusive(int minInclusive, int maxInclusive) {
        return Generator().RangeInclusive(minInclusive, maxInclusive);
    }
    // A float in [0, 1], both ends included.
    static float Value() { return Generator().Range(0.0f, 1.0f); }

    // Reseeds the default generator (and makes it current again).
    static void InitState(uint32_t seed);
    // Replaces the generator; the previous one is returned so a test can restore it.
    static std::shared_ptr<RandomGenerator> SetGenerator(std::shared_ptr<RandomGenerator> generator);
    static RandomGenerator& Generator();
    // The current generator when it is a seeded one, so a hot loop can draw
    // from it without a virtual call per draw; none for any other kind.
    static SeededRandom* Seeded();
};

// The generator of looks alone (particles, shakes, drifts): draws whose count
// follows the frames, so they never touch the rules' generator, and a seeded
// run replays the same however many frames a wait takes. Tests may inject one.
class CosmeticRandom {
public:
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    // A float in [0, 1], both ends included.
    static float Value() { return Generator().Range(0.0f, 1.0f); }
    // Replaces the generator; the previous one is returned so a test can restore it.
    static std::shared_ptr<RandomGenerator> SetGenerator(std::shared_ptr<RandomGenerator> generator);
    static RandomGenerator& Generator();
};

}  // namespace platform
