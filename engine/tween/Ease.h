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

// The enumerator's name ("OutQuad"); empty for a value outside the enumeration.
std::string_view EaseName(Ease ease);
// The ease of that exact name, or nothing.
std::optional<Ease> ParseEase(std::string_view name);
// Eased progress for t in [0, 1] (clamped): 0 at 0 and 1 at 1; Elastic and Back overshoot in between.
float Evaluate(Ease ease, float t);

} // namespace engine
