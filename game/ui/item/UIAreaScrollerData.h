#pragma once

#include "game/tables/AreaTableUnit.h"

#include <memory>

// One area of the area strip: its row and whether it is the selected one.
struct UIAreaScrollerData {
    bool isOn = false;
    std::shared_ptr<AreaTableUnit> tbUnit;
};
