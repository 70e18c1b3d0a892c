#include "engine/tween/PunchTweenCore.h"

#include <cmath>
#include <numbers>

namespace engine {

PunchTweenCore::PunchTweenCore(Getter getter, Setter setter, Vector3 punch, double seconds, int vibrato,
                               float elasticity)
    : _getter(std::move(getter)), _setter(std::move(setter)), _punch(punch), _vibrato(vibrato < 1 ? 1 : vibrato),
      _elasticity(!(elasticity > 0.0f) ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity)) {
    duration = seconds;
    // The swing is the curve: progress runs linearly.
    ease = Ease::Linear;
}

Vector3 PunchTweenCore::Offset(Vector3 punch, int vibrato, float elasticity, float fraction) {
    if (!(fraction > 0.0f) || fraction >= 1.0f)
        return {};
    if (vibrato < 1)
        vibrato = 1;
    elasticity = !(elasticity > 0.0f) ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
    // `vibrato` half-waves over the whole time; the first goes along the punch, the ones after it alternate, and
    // the reach falls off linearly to nothing at the end.
    const double wave = std::sin(std::numbers::pi * vibrato * fraction);
    const double swing = wave >= 0.0 ? wave : wave * elasticity;
    const auto reach = static_cast<float>(swing * (1.0 - fraction));
    return punch * reach;
}

void PunchTweenCore::Startup() {
    if (_getter)
        _start = _getter();
}

void PunchTweenCore::Apply(int, double, float eased, bool) {
    if (_setter)
        _setter(_start + Offset(_punch, _vibrato, _elasticity, eased));
}

void PunchTweenCore::Killed() {
    _getter = nullptr;
    _setter = nullptr;
}

} // namespace engine
