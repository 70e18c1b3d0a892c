#pragma once

#include "game/tables/AreaProductTableUnit.h"

#include <memory>

// One fish kind of the display list: its aquarium product row.
struct UIAquariumDisplayScrollerData {
    std::shared_ptr<AreaProductTableUnit> tbUnit;
};
