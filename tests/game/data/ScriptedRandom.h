#pragma once
// A generator that answers integer draws from a script and logs every draw, so
// a test pins which draws happen, in which order and with which bounds.
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/object/Random.h"

class ScriptedRandom final : public platform::RandomGenerator {
public:
    explicit ScriptedRandom(std::vector<int> ints = {}) : _ints(ints.begin(), ints.end()) {}

    int Range(int minInclusive, int maxExclusive) override {
        IntDraws.emplace_back(minInclusive, maxExclusive);
        if (_ints.empty()) return minInclusive;
        int value = _ints.front();
        _ints.pop_front();
        return value;
    }
    float Range(float minInclusive, float) override {
        ++FloatDraws;
        return minInclusive;
    }

    std::vector<std::pair<int, int>> IntDraws;
    int FloatDraws = 0;

private:
    std::deque<int> _ints;
};

// Installs a generator for the lifetime of a test and restores the previous one.
class RandomScope {
public:
    explicit RandomScope(std::shared_ptr<platform::RandomGenerator> generator)
        : _previous(platform::Random::SetGenerator(std::move(generator))) {}
    ~RandomScope() { platform::Random::SetGenerator(_previous); }

private:
    std::shared_ptr<platform::RandomGenerator> _previous;
};
