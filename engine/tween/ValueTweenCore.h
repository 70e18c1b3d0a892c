#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenColor.h"
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

// Interpolation of the value kinds a tween can drive. The fraction may leave [0, 1] for eases that overshoot.
namespace tween_values {

inline float Lerp(float a, float b, float e) {
    return a + (b - a) * e;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float e) {
    return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e)};
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float e) {
    return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)};
}
inline TweenColor Lerp(TweenColor a, TweenColor b, float e) {
    return {Lerp(a.r, b.r, e), Lerp(a.g, b.g, e), Lerp(a.b, b.b, e), Lerp(a.a, b.a, e)};
}
// Whole numbers are interpolated in extended precision (so that the span of two far-apart values cannot overflow)
// and rounded to the nearest; the result is held within the 64-bit range.
inline int64_t Lerp(int64_t a, int64_t b, float e) {
    const long double value =
        static_cast<long double>(a) + (static_cast<long double>(b) - static_cast<long double>(a)) * e;
    constexpr long double lo = static_cast<long double>(std::numeric_limits<int64_t>::min());
    constexpr long double hi = static_cast<long double>(std::numeric_limits<int64_t>::max());
    if (value <= lo)
        return std::numeric_limits<int64_t>::min();
    if (value >= hi)
        return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(std::llroundl(value));
}

inline float Add(float a, float b) {
    return a + b;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline TweenColor Add(TweenColor a, TweenColor b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline int64_t Add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

} // namespace tween_values

// A tween of one value through a getter and a setter: the start is read when the tween starts (unless given), the
// end is absolute or, when relative, added to the start.
template <class T> class ValueTweenCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweenCore(Getter getter, Setter setter, T endValue, double seconds)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endSetting(endValue) {
        duration = seconds;
    }

    // Fixes the start value and shows it at once.
    void SetStart(T startValue) {
        _start = startValue;
        _hasFixedStart = true;
        if (_setter && !TargetGone())
            _setter(startValue);
    }
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void Startup() override {
        if (!_hasFixedStart && _getter)
            _start = _getter();
        _end = relative ? tween_values::Add(_start, _endSetting) : _endSetting;
    }

    void Apply(int, double, float eased, bool) override {
        if (!_setter)
            return;
        // The ends are set exactly, whatever rounding the interpolation would give.
        if (eased == 0.0f)
            _setter(_start);
        else if (eased == 1.0f)
            _setter(_end);
        else
            _setter(tween_values::Lerp(_start, _end, eased));
    }

    void Killed() override {
        _getter = nullptr;
        _setter = nullptr;
    }

private:
    Getter _getter;
    Setter _setter;
    T _endSetting;
    T _start{};
    T _end{};
    bool _hasFixedStart = false;
};

} // namespace engine
