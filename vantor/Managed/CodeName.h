#pragma once

#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Code.h"

#include <string>

namespace Managed {

// The enumerator's name of a code for log lines; a value without a name is written as its number.
std::string CodeName(Code code);
std::string CodeName(AreaCode areaCode);

} // namespace Managed
