/*
 * Adds a parabolic lift in y to the straight line between two points.
 */
#include "vantor/Utility/MathParabola.h"

#include <algorithm>

float MathParabola::Lift(float height, float t) {
    // With height 2, t = 0.5 gives 4 - 2 = 2, the full height, and t = 0.25 gives 2 - 0.5 = 1.5.
    return 4.0f * height * t - 4.0f * height * t * t;
}

engine::Vector2 MathParabola::Parabola(engine::Vector2 start, engine::Vector2 end, float height, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    engine::Vector2 p = start + (end - start) * c;
    p.y += Lift(height, t);
    return p;
}

engine::Vector3 MathParabola::Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    engine::Vector3 p = start + (end - start) * c;
    p.y += Lift(height, t);
    return p;
}
