#pragma once

#include "game/tables/AreaProductTableUnit.h"

#include <memory>

// One entry of the area product grid: the product row it shows.
struct UIAreaProductScrollerData {
    std::shared_ptr<AreaProductTableUnit> tbUnit;
};
