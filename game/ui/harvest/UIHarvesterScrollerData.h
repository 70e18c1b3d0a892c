#pragma once

#include "game/tables/AreaProductTableUnit.h"

#include <memory>

// One crop of the harvester grid: the farm product's table row.
struct UIHarvesterScrollerData {
    std::shared_ptr<AreaProductTableUnit> tbUnit;
};
