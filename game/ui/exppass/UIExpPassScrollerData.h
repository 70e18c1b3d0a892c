#pragma once

#include "game/tables/PassTableUnit.h"

#include <memory>

// One step of a pass track as the list shows it.
struct UIExpPassScrollerData {
    std::shared_ptr<const PassTableUnit> tbUnit;
};
