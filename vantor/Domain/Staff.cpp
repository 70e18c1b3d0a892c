/*
 * Looks up staff grade parameters by code and tests work cycles for completeness.
 */
#include "vantor/Domain/Staff.h"

namespace Staff {

bool Cycle::IsEmpty() const {
    // One missing half is enough: 60 seconds of work with 0 of rest is empty.
    return workingTime <= 0 || breakTime <= 0;
}

const Parameter* Grade::GetParameter(Parameter::Code code) const {
    for (const auto& parameter : parameters) {
        if (parameter.code == code)
            return &parameter;
    }
    return nullptr;
}

int Grade::GetParameterValue(Parameter::Code code) const {
    const Parameter* parameter = GetParameter(code);
    // A listed value of 0 looks the same as a missing parameter; GetParameter tells them apart.
    return parameter != nullptr ? parameter->value : 0;
}

} // namespace Staff
