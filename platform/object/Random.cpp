/*
 * Supplies the seeded generator and the two places where a current generator is held, one behind
 * Random and one behind CosmeticRandom. Random starts on a shared default that InitState reseeds
 * and reinstates; the cosmetic one is a separate object, so neither disturbs the other's sequence.
 */
#include "platform/object/Random.h"

#include <climits>
#include <utility>

namespace platform {

namespace {
// Advances the caller's state, so successive calls in Seed give different words from one seed.
uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

std::shared_ptr<SeededRandom>& DefaultGenerator() {
    static auto generator = std::make_shared<SeededRandom>(0);
    return generator;
}

std::shared_ptr<RandomGenerator>& CurrentGenerator() {
    static std::shared_ptr<RandomGenerator> current = DefaultGenerator();
    return current;
}
}  // namespace

int RandomGenerator::RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) return minInclusive;
    if (maxInclusive < INT_MAX) return Range(minInclusive, maxInclusive + 1);
    if (minInclusive > INT_MIN) {
        // Same count of outcomes, shifted down by one so the bound fits.
        int v = Range(minInclusive - 1, maxInclusive);
        // For 5 to INT_MAX the draw covers 4 to INT_MAX - 1, and adding 1 restores the range. The
        // test keeps the addition from overflowing if a generator returns its upper bound.
        return v < maxInclusive ? v + 1 : maxInclusive;
    }
    // The whole int range has no half-open form; INT_MAX is then never drawn.
    return Range(minInclusive, maxInclusive);
}

SeededRandom::SeededRandom(uint32_t seed) { Seed(seed); }

void SeededRandom::Seed(uint32_t seed) {
    uint64_t state = seed;
    _x = SplitMix(state);
    _y = SplitMix(state);
    _z = SplitMix(state);
    _w = SplitMix(state);
    // An all-zero xorshift state would produce zeros forever.
    if ((_x | _y | _z | _w) == 0) _w = 1;
}

SeededRandom::FixedRange::FixedRange(int minInclusive, int maxExclusive) : _min(minInclusive) {
    if (maxExclusive <= minInclusive) {
        _empty = true;
        return;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    if (span > UINT32_MAX) {
        _wide = true;
        return;
    }
    _span = static_cast<uint32_t>(span);
    // This is 2^64 / span rounded up. For span 10 and draw 27, the low 64 bits of the product hold
    // the fraction 0.7, and Draw multiplies that by 10 to get remainder 7. For span 1 the sum
    // wraps to 0, which still yields the right remainder, 0.
    _inverse = UINT64_MAX / _span + 1;
}

int SeededRandom::RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) return minInclusive;
    // Up to 2^32 outcomes; the same values as Range(min, max + 1) wherever that fits.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
    // The span stays 64-bit because the whole int range has 2^32 outcomes, which would become 0 in
    // 32 bits.
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU32() % span));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    // Dividing by the largest 32-bit value lets t reach exactly 1, so the upper bound can be
    // drawn.
    float t = static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::InitState(uint32_t seed) {
    DefaultGenerator()->Seed(seed);
    CurrentGenerator() = DefaultGenerator();
}

std::shared_ptr<RandomGenerator> Random::SetGenerator(std::shared_ptr<RandomGenerator> generator) {
    return std::exchange(CurrentGenerator(), std::move(generator));
}

RandomGenerator& Random::Generator() { return *CurrentGenerator(); }

// The pointer is not owning: fetch it again after SetGenerator, which may release the generator
// behind it.
SeededRandom* Random::Seeded() {
    return dynamic_cast<SeededRandom*>(CurrentGenerator().get());
}

namespace {
std::shared_ptr<RandomGenerator>& CurrentCosmeticGenerator() {
    static std::shared_ptr<RandomGenerator> current = std::make_shared<SeededRandom>(0);
    return current;
}
}  // namespace

std::shared_ptr<RandomGenerator> CosmeticRandom::SetGenerator(std::shared_ptr<RandomGenerator> generator) {
    return std::exchange(CurrentCosmeticGenerator(), std::move(generator));
}

RandomGenerator& CosmeticRandom::Generator() { return *CurrentCosmeticGenerator(); }

}  // namespace platform
