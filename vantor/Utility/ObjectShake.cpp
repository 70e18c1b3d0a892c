/*
 * Jitters a target around the local pose it had on awaking, with a strength that shrinks until the
 * pose is restored. Shake loads the strength and hands over to a routine that moves the target
 * once per frame. The stored pose, the remaining strength and the routine's handle are shared by
 * the methods, and starting a new shake first stops the old one.
 */
#include "vantor/Utility/ObjectShake.h"

#include "engine/random/Random.h"
#include "engine/routine/Waits.h"

#include <cmath>
#include <numbers>

namespace Vantor::Utility {

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

} // namespace

void ObjectShake::Awake() {
    if (!trTarget)
        trTarget = &gameObject();
    if (engine::Transform* target = Target()) {
        _originPosition = target->LocalPosition();
        _originRotation = target->LocalRotationZ();
    }
}

engine::Transform* ObjectShake::Target() const {
    engine::GameObject* target = trTarget.Get();
    return target ? &target->transform() : nullptr;
}

void ObjectShake::SetIntensity(float newIntensity, float newDecay) {
    intensity = newIntensity;
    decay = newDecay;
}

void ObjectShake::Shake(std::function<void()> cbEnd) {
    // Set before the routine starts, because its first step already reads the strength and would
    // end at once on a spent one.
    _tempIntensity = intensity;
    BeginShakeRoutine(std::move(cbEnd));
}

void ObjectShake::BeginShakeRoutine(std::function<void()> cbEnd) {
    StopShakeRoutine();
    // A shake that ends in its first step has already forgotten itself (and its callback may have begun another).
    engine::RoutineHandle handle = StartRoutine(ShakeRoutine(std::move(cbEnd)));
    if (handle.IsRunning())
        _shakeRoutine = handle;
}

void ObjectShake::RestoreOrigin() {
    if (engine::Transform* target = Target()) {
        target->SetLocalPosition(_originPosition);
        target->SetLocalRotationZ(_originRotation);
    }
}

void ObjectShake::StopShakeRoutine() {
    if (_shakeRoutine.IsRunning())
        StopRoutine(_shakeRoutine);
    // Runs even when no shake is active, so stopping puts the target back in its awaking pose in
    // any case. The callback of a stopped shake is not called.
    RestoreOrigin();
    _shakeRoutine.Reset();
}

engine::Routine ObjectShake::ShakeRoutine(std::function<void()> cbEnd) {
    while (true) {
        if (_tempIntensity <= 0.0f) {
            // Back to the starting pose; the handle is forgotten before the callback so that a new shake started
            // from it is kept.
            RestoreOrigin();
            _shakeRoutine.Reset();
            if (cbEnd)
                cbEnd();
            co_return;
        }
        // Looked up again on each pass, since the target can vanish between frames; the shake then
        // ends without its callback.
        engine::Transform* target = Target();
        if (!target) {
            _shakeRoutine.Reset();
            co_return;
        }
        if (shakePosition)
            target->SetLocalPosition(_originPosition + engine::Random::InsideUnitSphere() * _tempIntensity);
        if (shakeRotation) {
            // A turn about z has sin and cos of half its angle as z and w, so 90 degrees gives
            // about 0.707 for both, and twice their atan2 gives 90 again.
            const float half = _originRotation * DegToRad * 0.5f;
            const float qx = engine::Random::Range(-_tempIntensity, _tempIntensity) * 0.2f;
            const float qy = engine::Random::Range(-_tempIntensity, _tempIntensity) * 0.2f;
            float qz = std::sin(half) + engine::Random::Range(-_tempIntensity, _tempIntensity) * 0.2f;
            float qw = std::cos(half) + engine::Random::Range(-_tempIntensity, _tempIntensity) * 0.2f;
            const float length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
            if (length > 1e-6f) {
                qz /= length;
                qw /= length;
            }
            // The turn about z of the noisy rotation (its twist).
            target->SetLocalRotationZ(2.0f * std::atan2(qz, qw) / DegToRad);
        }
        // Taken off per frame, not per second: 0.3 with a decay of 0.002 lasts about 150 frames. A
        // decay of zero never ends by itself.
        _tempIntensity -= decay;
        engine::NextFrame next;
        co_await next;
    }
}

} // namespace Vantor::Utility
