#include "engine/random/Random.h"

#include "engine/events/ProcessReset.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

// Value() and the disc and ball draws sit on a grid of 2^24 steps per unit: every point is an exact float, and
// both ends of [0, 1] can come out.
constexpr uint64_t kUnitSteps = uint64_t{1} << 24;

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(Random::DefaultSeed);
    static const int resetId = ProcessReset::Register([] { Random::InitState(Random::DefaultSeed); });
    (void)resetId;
    return generator;
}

// Uniform in [0, bound) for bound >= 1. Draws below 2^64 mod bound are redrawn so every result is equally likely.
uint64_t Below(uint64_t bound) {
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t draw = Generator()();
        if (draw >= threshold)
            return draw % bound;
    }
}

// Uniform grid step in [-2^24, 2^24], i.e. a coordinate in [-1, 1] times 2^24.
int64_t SignedStep() {
    return static_cast<int64_t>(Below(2 * kUnitSteps + 1)) - static_cast<int64_t>(kUnitSteps);
}

float FromStep(int64_t step) {
    return static_cast<float>(step) / static_cast<float>(kUnitSteps);
}

// The disc and ball tests run on the integer steps so that no rounding lets a point past the boundary.
constexpr int64_t kUnitStepsSquared = static_cast<int64_t>(kUnitSteps * kUnitSteps);

} // namespace

void Random::InitState(uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const auto span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int min, int max) {
    if (max < min)
        return min;
    const auto span = static_cast<uint64_t>(int64_t{max} - min) + 1;
    return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max))
        return min;
    const double t = Value();
    const double value = double{min} + (double{max} - double{min}) * t;
    // Rounding to float must not step outside the bounds.
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

int Random::Index(int count) {
    return Range(0, count);
}

float Random::Value() {
    return static_cast<float>(Below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}

uint64_t Random::NextUInt64() {
    return Generator()();
}

void Random::NextBytes(std::span<uint8_t> bytes) {
    // Little-endian bytes of successive draws; the unused tail of the last draw is dropped.
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        uint64_t draw = Generator()();
        for (std::size_t j = i; j < bytes.size() && j < i + 8; ++j) {
            bytes[j] = static_cast<uint8_t>(draw & 0xFFu);
            draw >>= 8;
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    // Points of the square outside the disc are redrawn (about one in five), which keeps the disc uniform.
    for (;;) {
        const int64_t x = SignedStep();
        const int64_t y = SignedStep();
        if (x * x + y * y <= kUnitStepsSquared)
            return {FromStep(x), FromStep(y)};
    }
}

Vector3 Random::InsideUnitSphere() {
    // As for the disc, from the cube (about one draw in two is kept).
    for (;;) {
        const int64_t x = SignedStep();
        const int64_t y = SignedStep();
        const int64_t z = SignedStep();
        if (x * x + y * y + z * z <= kUnitStepsSquared)
            return {FromStep(x), FromStep(y), FromStep(z)};
    }
}

} // namespace engine
