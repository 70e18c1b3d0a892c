/*
 * Gives the enumerator names of Code and AreaCode as text, through one switch per enum.
 */
#include "vantor/Managed/CodeName.h"

#include <cstdint>

namespace Managed {

std::string CodeName(Code code) {
    // There is no default label, so compilers that check enum switches can point out an enumerator
    // added without a case.
    switch (code) {
    case Code::None:
        return "None";
    case Code::Exp:
        return "Exp";
    case Code::Currency:
        return "Currency";
    case Code::Area:
        return "Area";
    case Code::AreaProduct:
        return "AreaProduct";
    case Code::Facility:
        return "Facility";
    case Code::Staff:
        return "Staff";
    case Code::StaffDress:
        return "StaffDress";
    case Code::StaffStory:
        return "StaffStory";
    case Code::Visitor:
        return "Visitor";
    case Code::VisitorStory:
        return "VisitorStory";
    case Code::Animal:
        return "Animal";
    case Code::Consumables:
        return "Consumables";
    }
    // Reached by numbers without an enumerator, which stored records may hold: 5 gives "5".
    return std::to_string(static_cast<std::int32_t>(code));
}

std::string CodeName(AreaCode areaCode) {
    switch (areaCode) {
    case AreaCode::None:
        return "None";
    case AreaCode::FlowerShop:
        return "FlowerShop";
    case AreaCode::FlowerWorkshop:
        return "FlowerWorkshop";
    case AreaCode::Plaza:
        return "Plaza";
    case AreaCode::Farm:
        return "Farm";
    case AreaCode::Aquarium:
        return "Aquarium";
    case AreaCode::Forest:
        return "Forest";
    case AreaCode::Desert:
        return "Desert";
    }
    // Same fallback as for Code: 6 lies between Aquarium and Forest without a name and gives "6".
    return std::to_string(static_cast<std::int32_t>(areaCode));
}

} // namespace Managed
