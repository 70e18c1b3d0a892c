/*
 * Finds a grade's parameter by linear scan; the returned pointer is invalid once `parameters`
 * reallocates.
 */
#include "vantor/Domain/AreaProduct.h"

namespace AreaProduct {

const Parameter* Grade::GetParameter(Parameter::Code code) const {
    for (const auto& parameter : parameters) {
        if (parameter.code == code)
            return &parameter;
    }
    return nullptr;
}

} // namespace AreaProduct
