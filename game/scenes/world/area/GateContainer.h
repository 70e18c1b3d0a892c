#pragma once

#include "engine/core/Vector2.h"

#include <optional>
#include <utility>
#include <vector>

// An area's entrance, exit and portal points. A plain record of the area, authored with it.
class GateContainer {
public:
    enum class GateType {
        None = 0,
        Entrance = 1,
        Exit = 2,
        Portal = 3,
    };

    std::optional<engine::Vector2> trEntrance;
    std::optional<engine::Vector2> trExit;
    std::vector<engine::Vector2> trPortals;

    // The entrance or the exit when asked for and set; otherwise the portal of `index` (a uniformly drawn one with
    // `isRandomly`) while `index` is below the number of portals; else (false, (0, 0)). A negative index finds none.
    std::pair<bool, engine::Vector2> GetPosition(GateType gateType, bool isRandomly, int index) const;
    // The nearest portal by squared distance, the first in list order on a tie; (false, (0, 0)) without portals.
    std::pair<bool, engine::Vector2> GetClosestPortalPosition(float x, float y) const;
};
