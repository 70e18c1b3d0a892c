#pragma once

#include "engine/core/Vector3.h"
#include "engine/tween/TweenCore.h"

#include <functional>

namespace engine {

// A punch: the value jolts along `punch` from where it is, swings back and forth `vibrato` times with a shrinking
// reach and settles exactly where it started. `elasticity` (0 to 1) is how far the swings against the punch reach
// compared with those along it (0: it never crosses the start). The tween's ease is not used: the swing is the curve.
class PunchTweenCore final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    PunchTweenCore(Getter getter, Setter setter, Vector3 punch, double seconds, int vibrato, float elasticity);

    // The offset from the start at `fraction` (0 to 1) of the punch.
    static Vector3 Offset(Vector3 punch, int vibrato, float elasticity, float fraction);

    const Vector3& StartValue() const { return _start; }

protected:
    void Startup() override;
    void Apply(int loopIndex, double loopTime, float eased, bool backward) override;
    void Killed() override;

private:
    Getter _getter;
    Setter _setter;
    Vector3 _punch;
    int _vibrato;
    float _elasticity;
    Vector3 _start{};
};

} // namespace engine
