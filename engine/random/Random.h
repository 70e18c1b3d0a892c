#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <span>

namespace engine {

// The game's one shared random generator (64-bit Mersenne Twister). The draws are computed here from its raw
// output, so a seed gives the same results with every standard library. Meant for the frame loop's thread.
class Random {
public:
    // The seed at process start and after ProcessReset; the game reseeds from the clock when it starts.
    static constexpr uint64_t DefaultSeed = 5489u;

    static void InitState(uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max]; min when max < min.
    static int RangeInclusive(int min, int max);
    // Uniform between the two bounds, both included (in either order).
    static float Range(float min, float max);
    // Uniform in [0, count); 0 when count <= 0, which the caller must not use as an index.
    static int Index(int count);

    // Uniform in [0, 1], both ends included.
    static float Value();

    // Raw generator output.
    static uint64_t NextUInt64();
    static void NextBytes(std::span<uint8_t> bytes);

    // Uniform over the unit disc / ball (boundary included).
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
};

} // namespace engine
