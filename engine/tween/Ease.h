#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How a tween moves from its start to its end, as settings name it. Unset means "the tween's default".
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// The ease a tween runs with when none is set (Unset): out-quad, a quick start that settles softly into the end
// value. Sequences are the exception: their own timeline runs linearly unless an ease is set on them.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The ease itself, or DefaultEase for Unset.
constexpr Ease ResolveEase(Ease ease) {
    return ease == Ease::Unset ? DefaultEase : ease;
}

// The enumerator's name ("OutQuad"); empty for a value outside the enumeration.
std::string_view EaseName(Ease ease);
// The ease of that exact name, or nothing.
std::optional<Ease> ParseEase(std::string_view name);
// Eased progress for t in [0, 1] (clamped): 0 at 0 and 1 at 1; Elastic and Back overshoot in between. Unset is
// evaluated linearly here; tweens resolve it to DefaultEase first.
float Evaluate(Ease ease, float t);

} // namespace engine
