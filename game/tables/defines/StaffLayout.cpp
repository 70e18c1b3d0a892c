/*
 * Binds the six workbench staff kinds to their area.
 */
#include "game/tables/defines/StaffLayout.h"

namespace StaffLayout {

Managed::AreaCode GetAreaCode(Staff::Code staffCode) {
    switch (staffCode) {
    case Staff::Code::FW_Workbench1:
    case Staff::Code::FW_Workbench2:
    case Staff::Code::FW_Workbench3:
    case Staff::Code::FW_Workbench4:
    case Staff::Code::FW_Workbench5:
    case Staff::Code::FW_Workbench6:
        return Managed::AreaCode::FlowerWorkshop;
    // Delivery and fishing staff end here too, so None does not mean that the staff code is
    // invalid.
    default:
        return Managed::AreaCode::None;
    }
}

} // namespace StaffLayout
