#pragma once

#include "game/tables/StaffDressTableUnit.h"

#include <memory>

// One entry of the dress list: the dress row it shows.
struct UIStaffDressScrollerData {
    std::shared_ptr<StaffDressTableUnit> tbUnit;
};
