#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <functional>
#include <string_view>

namespace Vantor::Utility {

// Shakes an object's local position and rotation with a strength that decays every frame, then puts the object
// back where it was. Transforms turn about z only: the shaken rotation is the starting rotation as a quaternion
// with noise on its four components, of which the turn about z is applied.
class ObjectShake : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.Utility.ObjectShake";

    // The object to shake; its own object when unset as it awakes.
    engine::Handle<engine::GameObject> trTarget;
    float intensity = 0.3f;
    float decay = 0.002f;
    bool shakePosition = true;
    bool shakeRotation = true;

    // Takes the target's starting local pose.
    void Awake() override;

    void SetIntensity(float newIntensity, float newDecay);
    // Starts from the starting pose with the full strength, also while a shake runs; cbEnd is called once the
    // target is back.
    void Shake(std::function<void()> cbEnd = {});
    void BeginShakeRoutine(std::function<void()> cbEnd);
    void StopShakeRoutine();

    bool IsShaking() const { return _shakeRoutine.IsRunning(); }
    float CurrentIntensity() const { return _tempIntensity; }
    engine::Vector3 OriginPosition() const { return _originPosition; }
    float OriginRotation() const { return _originRotation; }

private:
    engine::Routine ShakeRoutine(std::function<void()> cbEnd);
    engine::Transform* Target() const;
    void RestoreOrigin();

    engine::Vector3 _originPosition{};
    float _originRotation = 0.0f;
    float _tempIntensity = 0.0f;
    engine::RoutineHandle _shakeRoutine;
};

} // namespace Vantor::Utility
