#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// The point of a parabolic arc between two points: the straight point at fraction t of the way, lifted in y by a
// parabola that is 0 at both ends and `height` half way. Dropped payments, flying harvests and the parabolic moves of
// world objects all follow it.
class MathParabola {
public:
    // t is clamped to 0..1 for the straight part only; the lift uses t as given, so past the end the point stays at
    // `end` in x (and z) while the lift turns negative.
    static engine::Vector2 Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t);
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);

private:
    static float Lift(float height, float t);
};
