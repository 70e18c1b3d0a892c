/*
 * Turns a delivery order category into text.
 */
#include "game/tables/DeliveryOrderNames.h"

#include <cstdint>

namespace DeliveryOrder {

std::string Name(Category category) {
    switch (category) {
    case Category::None:
        return "None";
    case Category::Bouquet:
        return "Bouquet";
    }
    // Reached only by a value outside the named cases, since each case returns.
    return std::to_string(static_cast<std::int32_t>(category));
}

} // namespace DeliveryOrder
