#pragma once

#include "vantor/Domain/DeliveryOrder.h"

#include <string>

namespace DeliveryOrder {

// The category's name as log lines print it; a number without a name prints as the number.
std::string Name(Category category);

} // namespace DeliveryOrder
