#pragma once

#include "game/tables/StaffTableUnit.h"

#include <memory>

// One entry of the staff list: the staff row it shows.
struct UIStaffScrollerData {
    std::shared_ptr<StaffTableUnit> tbUnit;
};
