/*
 * Builds tweens that read and write one property of a transform. The functions wrap the property's
 * getter and setter in lambdas, hand them to Tween::To or Tween::Punch, which register the tween,
 * and then set the transform's game object as target. TweenCore tests that target before it
 * renders a step, and this guards the captured pointer, so a caller must not replace it with
 * another object.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"

namespace engine {

// The tweens hold the transform by pointer; the target check kills them before the object's memory is released.

Tween TransformTweens::Move(Transform& transform, Vector3 endPosition, float duration) {
    Transform* t = &transform;
    // The tween is registered before SetTarget runs, but its first step comes with a later manager
    // update, when the target is in place. The returned copy shares the same core.
    return Tween::To([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, endPosition, duration)
        .SetTarget(&transform.gameObject());
}

Tween TransformTweens::LocalMove(Transform& transform, Vector3 endPosition, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endPosition,
                     duration)
        .SetTarget(&transform.gameObject());
}

Tween TransformTweens::Scale(Transform& transform, Vector3 endScale, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endScale, duration)
        .SetTarget(&transform.gameObject());
}

Tween TransformTweens::Scale(Transform& transform, float endScale, float duration) {
    // One number drives all three axes, z included: 2 gives an end of (2, 2, 2), and with
    // SetRelative 2 is added to each axis.
    return Scale(transform, Vector3{endScale, endScale, endScale}, duration);
}

// The angle is tweened as a plain float, so from 350 to 10 it turns back through 340 degrees
// rather than on through 20.
Tween TransformTweens::RotateZ(Transform& transform, float endDegrees, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->RotationZ(); }, [t](float v) { t->SetRotationZ(v); }, endDegrees, duration)
        .SetTarget(&transform.gameObject());
}

Tween TransformTweens::LocalRotateZ(Transform& transform, float endDegrees, float duration) {
    Transform* t = &transform;
    return Tween::To([t] { return t->LocalRotationZ(); }, [t](float v) { t->SetLocalRotationZ(v); }, endDegrees,
                     duration)
        .SetTarget(&transform.gameObject());
}

Tween TransformTweens::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                     float elasticity) {
    Transform* t = &transform;
    return Tween::Punch([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, punch, duration, vibrato,
                        elasticity)
        .SetTarget(&transform.gameObject());
}

Tween TransformTweens::PunchLocalPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                          float elasticity) {
    Transform* t = &transform;
    return Tween::Punch([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch, duration,
                        vibrato, elasticity)
        .SetTarget(&transform.gameObject());
}

// The punch is an offset on the scale, not an end scale or a factor.
Tween TransformTweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Tween::Punch([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration,
                        vibrato, elasticity)
        .SetTarget(&transform.gameObject());
}

} // namespace engine
