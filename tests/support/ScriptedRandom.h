#pragma once
// The test generators: a script of draws, and a guard that installs a
// generator for a test and puts the previous one back when the test ends.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/object/Random.h"

namespace testsupport {

// Integer draws answer the scripted integers in order, float draws the
// scripted fractions of their range; once a script is used up, integers give
// the lower bound and floats FractionWhenEmpty. Every draw is logged, so a
// test pins which draws happen, in which order and with which bounds.
class ScriptedRandom final : public platform::RandomGenerator {
public:
    explicit ScriptedRandom(std::vector<int> ints = {}, std::vector<float> fractions = {})
        : Ints(ints.begin(), ints.end()), Fractions(fractions.begin(), fractions.end()) {}

    std::deque<int> Ints;
    std::deque<float> Fractions;
    float FractionWhenEmpty = 0.0f;
    // Keeps scripted integers inside each draw's range and leaves the script
    // alone for an empty range, as a real generator would; off, a scripted
    // value is answered as it is, so a test can reach a rule's clamps.
    bool ClampInts = false;

    std::vector<std::pair<int, int>> IntDraws;  // bounds of every integer draw
    int FloatDraws = 0;
    size_t IntsUsed = 0;

    int Range(int minInclusive, int maxExclusive) override {
        IntDraws.emplace_back(minInclusive, maxExclusive);
        if (ClampInts && maxExclusive <= minInclusive) return minInclusive;
        if (Ints.empty()) return minInclusive;
        int value = Ints.front();
        Ints.pop_front();
        ++IntsUsed;
        if (ClampInts) value = std::clamp(value, minInclusive, maxExclusive - 1);
        return value;
    }
    float Range(float minInclusive, float maxInclusive) override {
        ++FloatDraws;
        float t = FractionWhenEmpty;
        if (!Fractions.empty()) {
            t = Fractions.front();
            Fractions.pop_front();
        }
        return minInclusive + (maxInclusive - minInclusive) * t;
    }
};

class ScopedRandom {
public:
    explicit ScopedRandom(std::shared_ptr<platform::RandomGenerator> generator)
        : _previous(platform::Random::SetGenerator(std::move(generator))) {}
    // A seeded generator of its own.
    explicit ScopedRandom(uint32_t seed) : ScopedRandom(std::make_shared<platform::SeededRandom>(seed)) {}
    ~ScopedRandom() { platform::Random::SetGenerator(_previous); }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

    // Swaps in another generator mid-test; the first previous one still comes back.
    void Set(std::shared_ptr<platform::RandomGenerator> generator) {
        platform::Random::SetGenerator(std::move(generator));
    }

private:
    std::shared_ptr<platform::RandomGenerator> _previous;
};

// The same guard for the generator of looks (particles, shakes, drifts).
class ScopedCosmeticRandom {
public:
    explicit ScopedCosmeticRandom(std::shared_ptr<platform::RandomGenerator> generator)
        : _previous(platform::CosmeticRandom::SetGenerator(std::move(generator))) {}
    ~ScopedCosmeticRandom() { platform::CosmeticRandom::SetGenerator(_previous); }
    ScopedCosmeticRandom(const ScopedCosmeticRandom&) = delete;
    ScopedCosmeticRandom& operator=(const ScopedCosmeticRandom&) = delete;

private:
    std::shared_ptr<platform::RandomGenerator> _previous;
};

}  // namespace testsupport
