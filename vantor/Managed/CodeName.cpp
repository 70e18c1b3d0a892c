#include "vantor/Managed/CodeName.h"

#include <cstdint>

namespace Managed {

std::string CodeName(Code code) {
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
    return std::to_string(static_cast<std::int32_t>(code));
}

} // namespace Managed
