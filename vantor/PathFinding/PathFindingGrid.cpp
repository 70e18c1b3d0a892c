/*
 * Builds the cell array over the authored area and answers which cell belongs to a point and which
 * cells surround another. CreateGrid has to run before the lookups, which find nothing in an empty
 * grid. The pointers handed out lead into _nodes, so building the grid again makes every earlier
 * one invalid, parent links included.
 */
#include "vantor/PathFinding/PathFindingGrid.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace Vantor::PathFinding {

namespace {

// Nearest integer with halves going to the even one.
int RoundToEven(float value) {
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(value));
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

void PathFindingGrid::CreateGrid() {
    _nodeDiameter = nodeRadius * 2.0f;
    // A radius of zero or less gives an empty grid instead of a division by zero, and a negative
    // size is raised to 0 cells. A width of 10 with radius 0.5 gives 10 columns.
    _gridSizeX = _nodeDiameter > 0.0f ? std::max(0, RoundToEven(gridWorldSize.x / _nodeDiameter)) : 0;
    _gridSizeY = _nodeDiameter > 0.0f ? std::max(0, RoundToEven(gridWorldSize.y / _nodeDiameter)) : 0;

    const engine::Vector3 centre = transform().Position();
    const engine::Vector2 bottomLeft{centre.x - gridWorldSize.x / 2.0f, centre.y - gridWorldSize.y / 2.0f};
    _nodes.assign(static_cast<size_t>(_gridSizeX), std::vector<PathFindingNode>(static_cast<size_t>(_gridSizeY)));
    for (int x = 0; x < _gridSizeX; ++x) {
        for (int y = 0; y < _gridSizeY; ++y) {
            PathFindingNode& node = _nodes[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // Adding the radius moves from the cell's corner to its centre: for a width of 10
            // centred on 0, column 0 lies at -5 + 0.5 = -4.5 and column 9 at 4.5.
            node.worldPosition = {bottomLeft.x + (static_cast<float>(x) * _nodeDiameter + nodeRadius),
                                  bottomLeft.y + (static_cast<float>(y) * _nodeDiameter + nodeRadius)};
            // The circle touches the cell's sides but leaves its corners out, so a collider
            // reaching only into a corner does not block the cell.
            node.walkable = engine::Physics2D::OverlapCircle(node.worldPosition, nodeRadius, OBSTACLE) == nullptr;
            node.gridX = x;
            node.gridY = y;
            node.gCost = 0;
            node.hCost = 0;
            node.parent = nullptr;
        }
    }
}

PathFindingNode* PathFindingGrid::NodeFromWorldPoint(engine::Vector2 worldPosition) {
    if (_gridSizeX <= 0 || _gridSizeY <= 0)
        return nullptr;
    const engine::Vector3 centre = transform().Position();
    // The fraction of the way across the area; clamping it brings outside points to the edge. A
    // zero size would divide by zero, so it counts as 0.
    const float px = gridWorldSize.x != 0.0f
                         ? Clamp01((worldPosition.x - centre.x + gridWorldSize.x / 2.0f) / gridWorldSize.x)
                         : 0.0f;
    const float py = gridWorldSize.y != 0.0f
                         ? Clamp01((worldPosition.y - centre.y + gridWorldSize.y / 2.0f) / gridWorldSize.y)
                         : 0.0f;
    // Scaling by the count minus one makes the fractions 0 and 1 give the first and last index.
    // With 10 columns, 0.62 gives 5.58 and so column 6.
    const int x = std::clamp(RoundToEven(static_cast<float>(_gridSizeX - 1) * px), 0, _gridSizeX - 1);
    const int y = std::clamp(RoundToEven(static_cast<float>(_gridSizeY - 1) * py), 0, _gridSizeY - 1);
    return &_nodes[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

std::vector<PathFindingNode*> PathFindingGrid::GetNeighbours(const PathFindingNode& node) {
    std::vector<PathFindingNode*> neighbours;
    neighbours.reserve(8);
    // The order runs by column, then by row, and it matters: the path search settles full ties by
    // which cell entered its list first.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            const int x = node.gridX + dx;
            const int y = node.gridY + dy;
            // A corner cell of a larger grid keeps 3 neighbours and an edge cell 5.
            if (x >= 0 && x < _gridSizeX && y >= 0 && y < _gridSizeY)
                neighbours.push_back(&_nodes[static_cast<size_t>(x)][static_cast<size_t>(y)]);
        }
    }
    return neighbours;
}

} // namespace Vantor::PathFinding
