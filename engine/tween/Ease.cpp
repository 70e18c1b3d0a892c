#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr std::array<std::string_view, EaseCount> kNames{
    "Unset",      "Linear",       "InSine",     "OutSine",    "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",    "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
    "Flash",      "InFlash",      "OutFlash",   "InOutFlash",
};

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
// Penner's in-out back scales the overshoot so each half overshoots like the one-sided curve.
constexpr double kInOutBackOvershoot = kBackOvershoot * 1.525;
// Amplitude 1: the phase shift is a quarter period.
constexpr double kElasticPeriod = 0.3;
// Penner's in-out elastic stretches the period by half so each half has the same number of swings.
constexpr double kInOutElasticPeriod = kElasticPeriod * 1.5;

double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double InBounce(double t) {
    return 1 - OutBounce(1 - t);
}

double InElastic(double t, double period) {
    const double s = period / 4;
    t -= 1;
    return -(std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / period));
}

double OutElastic(double t, double period) {
    const double s = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

double InBack(double t, double s) {
    return t * t * ((s + 1) * t - s);
}

double OutBack(double t, double s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

// Runs the first half of the curve as `in` and the second as its mirror `out`, each squeezed to half the time.
template <typename In, typename Out> double InOut(double t, In in, Out out) {
    return t < 0.5 ? in(2 * t) / 2 : 0.5 + out(2 * t - 1) / 2;
}

double Curve(Ease ease, double t) {
    switch (ease) {
    case Ease::Unset: // The tween layer replaces Unset with its default ease before it evaluates.
    case Ease::Linear:
    // Flash kinds blink the tweened value on and off; that needs the tween's flash count and period, which the
    // tween layer applies on top, so here they progress linearly.
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return InOut(
            t, [](double x) { return x * x; }, [](double x) { return 1 - (1 - x) * (1 - x); });
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
        return InOut(
            t, [](double x) { return x * x * x; }, [](double x) { return 1 - std::pow(1 - x, 3); });
    case Ease::InQuart:
        return std::pow(t, 4);
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
        return InOut(
            t, [](double x) { return std::pow(x, 4); }, [](double x) { return 1 - std::pow(1 - x, 4); });
    case Ease::InQuint:
        return std::pow(t, 5);
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint:
        return InOut(
            t, [](double x) { return std::pow(x, 5); }, [](double x) { return 1 - std::pow(1 - x, 5); });
    case Ease::InExpo:
        return std::pow(2.0, 10 * (t - 1));
    case Ease::OutExpo:
        return 1 - std::pow(2.0, -10 * t);
    case Ease::InOutExpo:
        return InOut(
            t, [](double x) { return std::pow(2.0, 10 * (x - 1)); },
            [](double x) { return 1 - std::pow(2.0, -10 * x); });
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return InOut(
            t, [](double x) { return 1 - std::sqrt(1 - x * x); },
            [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); });
    case Ease::InElastic:
        return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
        return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
        return InOut(
            t, [](double x) { return InElastic(x, kInOutElasticPeriod); },
            [](double x) { return OutElastic(x, kInOutElasticPeriod); });
    case Ease::InBack:
        return InBack(t, kBackOvershoot);
    case Ease::OutBack:
        return OutBack(t, kBackOvershoot);
    case Ease::InOutBack:
        return InOut(
            t, [](double x) { return InBack(x, kInOutBackOvershoot); },
            [](double x) { return OutBack(x, kInOutBackOvershoot); });
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, InBounce, OutBounce);
    }
    return t;
}

} // namespace

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<int>(ease);
    if (index < 0 || index >= EaseCount)
        return {};
    return kNames[static_cast<std::size_t>(index)];
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (int i = 0; i < EaseCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name)
            return static_cast<Ease>(i);
    }
    return std::nullopt;
}

float Evaluate(Ease ease, float t) {
    // The exponential, elastic and bounce formulas only come near 0 and 1 at the ends, so the ends are pinned;
    // NaN counts as the start.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return static_cast<float>(Curve(ease, t));
}

} // namespace engine
