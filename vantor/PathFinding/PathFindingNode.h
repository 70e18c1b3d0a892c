#pragma once

#include "engine/core/Vector2.h"

namespace Vantor::PathFinding {

// One square cell of a path-finding grid. The search keeps its costs and parent on the cells themselves, so a grid
// serves one search at a time.
struct PathFindingNode {
    bool walkable = true;
    engine::Vector2 worldPosition;
    int gridX = 0;
    int gridY = 0;
    int gCost = 0;
    int hCost = 0;
    PathFindingNode* parent = nullptr;

    int fCost() const { return gCost + hCost; }
};

} // namespace Vantor::PathFinding
