#pragma once

#include "vantor/PathFinding/PathFindingNode.h"

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace Vantor::PathFinding {

// A grid of square cells centred on its object, laid over an area. Each cell is walkable unless a collider on the
// obstacle layers overlaps it; the grid is built once, when the component wakes (set the authored fields before, e.g.
// inside a spawn batch), so obstacles that appear later do not change it.
class PathFindingGrid : public engine::Component {
public:
    // Authored.
    int OBSTACLE = 0;
    engine::Vector2 gridWorldSize{10.0f, 10.0f};
    float nodeRadius = 0.5f;

    void Awake() override { CreateGrid(); }

    void CreateGrid();
    // The cell under a world point; a point outside the grid gives the nearest edge cell. Null only for an empty grid.
    PathFindingNode* NodeFromWorldPoint(engine::Vector2 worldPosition);
    // The up to eight cells around the given one, in a fixed order, edges left out.
    std::vector<PathFindingNode*> GetNeighbours(const PathFindingNode& node);

    // Indexed [x][y].
    const std::vector<std::vector<PathFindingNode>>& Nodes() const { return _nodes; }
    float NodeDiameter() const { return _nodeDiameter; }
    int GridSizeX() const { return _gridSizeX; }
    int GridSizeY() const { return _gridSizeY; }

private:
    std::vector<std::vector<PathFindingNode>> _nodes;
    float _nodeDiameter = 1.0f;
    int _gridSizeX = 0;
    int _gridSizeY = 0;
};

} // namespace Vantor::PathFinding
