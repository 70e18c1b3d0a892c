#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens of a transform, each targeted at the transform's object so that they die with it.
class TransformTweens {
public:
    static Tween Move(Transform& transform, Vector3 endPosition, float duration);
    static Tween LocalMove(Transform& transform, Vector3 endPosition, float duration);
    static Tween Scale(Transform& transform, Vector3 endScale, float duration);
    static Tween Scale(Transform& transform, float endScale, float duration);
    // Rotation about z in degrees, turned through the whole difference (-360 is one full clockwise turn), not the
    // shortest way.
    static Tween RotateZ(Transform& transform, float endDegrees, float duration);
    static Tween LocalRotateZ(Transform& transform, float endDegrees, float duration);

    // Punches: the value jolts by `punch`, swings and settles exactly where it was.
    static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchLocalPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                    float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
};

} // namespace engine
