#include "game/scenes/ParameterCalculator.h"

namespace {

// A negative time (an efficiency above 100) would end a sale before it began; -0 and a time that is not a number
// become 0 as well.
float NonNegative(float time) {
    return time > 0.0f ? time : 0.0f;
}

// Each step in single precision, in this order, so the times match the tables' figures to the last bit.
float EfficientTime(float productRequiredTime, std::int64_t timeEfficiency) {
    const float efficiency = static_cast<float>(timeEfficiency);
    const float halved = productRequiredTime * 0.5f;
    const float share = efficiency * -0.01f + 1.0f;
    return NonNegative(halved * share);
}

} // namespace

float ParameterCalculator::GetFSSaleStandTime(float productRequiredTime, std::int64_t timeEfficiency) {
    return EfficientTime(productRequiredTime, timeEfficiency);
}

float ParameterCalculator::GetFWWorkbenchTime(float productRequiredTime, std::int64_t timeEfficiency) {
    return EfficientTime(productRequiredTime, timeEfficiency);
}

float ParameterCalculator::GetHarvestTime(float productRequiredTime) {
    return NonNegative(productRequiredTime * 0.5f);
}
