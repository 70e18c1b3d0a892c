#pragma once

#include "game/tables/defines/FacilityLayout.h"

#include <string>

namespace FacilityLayout {

// The enumerator's name of a layout code, as log lines and validation messages print it ("FS_SaleStand1"); a value
// without a name prints as its number.
std::string CodeName(Code code);

} // namespace FacilityLayout
