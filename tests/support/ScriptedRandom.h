#pragma once
// Test generators: a script of exact float fractions, and a guard that puts
// the previous generator back when a test ends.
#include <deque>
#include <memory>
#include <utility>

#include "platform/object/Random.h"

namespace testsupport {

// Hands out scripted fractions for float draws (0.5 once the script runs out)
// and the lower bound for integer draws; counts the float draws.
class ScriptedRandom : public platform::RandomGenerator {
public:
    std::deque<float> Fractions;
    int Draws = 0;

    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float minInclusive, float maxInclusive) override {
        ++Draws;
        float t = Fractions.empty() ? 0.5f : Fractions.front();
        if (!Fractions.empty()) Fractions.pop_front();
        return minInclusive + (maxInclusive - minInclusive) * t;
    }
};

class ScopedRandom {
public:
    explicit ScopedRandom(std::shared_ptr<platform::RandomGenerator> generator)
        : _previous(platform::Random::SetGenerator(std::move(generator))) {}
    ~ScopedRandom() { platform::Random::SetGenerator(_previous); }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    std::shared_ptr<platform::RandomGenerator> _previous;
};

}  // namespace testsupport
