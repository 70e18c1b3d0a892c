#pragma once

#include "vantor/Domain/Staff.h"
#include "vantor/Managed/AreaCode.h"

// The area a staff kind is bound to, for the kinds that work at one area's facilities.
namespace StaffLayout {

// FlowerWorkshop for the workbench staff, None for every other kind.
Managed::AreaCode GetAreaCode(Staff::Code staffCode);

} // namespace StaffLayout
