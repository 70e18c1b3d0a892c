/*
 * Turns a pass category into text; a value outside the enumerators, such as 3, gives "3".
 */
#include "game/tables/PassTableUnit.h"

namespace Pass {

std::string ToString(Category category) {
    switch (category) {
    case Category::None:
        return "None";
    case Category::Exp01:
        return "Exp01";
    case Category::Exp02:
        return "Exp02";
    }
    return std::to_string(static_cast<std::int32_t>(category));
}

} // namespace Pass
