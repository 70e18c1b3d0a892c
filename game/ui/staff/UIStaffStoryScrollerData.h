#pragma once

#include "game/tables/StaffStoryTableUnit.h"

#include <memory>

// One entry of the story list: the story row it shows.
struct UIStaffStoryScrollerData {
    std::shared_ptr<StaffStoryTableUnit> tbUnit;
};
