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
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    int RangeInclusive(int minInclusive, int maxInclusive) override;
    uint32_t NextU32();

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
};

}  // namespace platform
