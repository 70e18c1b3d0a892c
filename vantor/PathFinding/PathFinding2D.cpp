/*
 * Turns two world points into a queue of cell centres. FindPath maps both points to cells of the
 * grid on the same object and keeps expanding the cheapest open cell until it takes out the
 * target; RetracePath then follows the parent links back and PushWay stores the points in the
 * caller's way. Costs and parents are written on the grid's own cells, so the links have to be
 * read before another search overwrites them.
 */
#include "vantor/PathFinding/PathFinding2D.h"

#include "vantor/PathFinding/PathFindingGrid.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Vantor::PathFinding {

void PathFinding2D::Awake() {
    _grid = gameObject().GetComponent<PathFindingGrid>();
}

bool PathFinding2D::FindPath(engine::Vector2 startPos, engine::Vector2 targetPos, PathFinder::Way& way) {
    // Looking the grid up again lets a search work before Awake has run or when the grid was added
    // later.
    if (_grid == nullptr)
        _grid = gameObject().GetComponent<PathFindingGrid>();
    PathFindingNode* startNode = _grid ? _grid->NodeFromWorldPoint(startPos) : nullptr;
    PathFindingNode* targetNode = _grid ? _grid->NodeFromWorldPoint(targetPos) : nullptr;
    if (startNode == nullptr || targetNode == nullptr)
        return false;
    // Only the target is tested. A blocked start cell is still searched from, so a seeker standing
    // on one can walk off it.
    if (!targetNode->walkable) {
        // The point is written as the engine writes a 2D vector: two decimals per axis.
        const std::string point = engine::Format("({0:F2}, {1:F2})", targetPos.x, targetPos.y);
        engine::Log::Warning(engine::Format("Unwalkable targetNode 입니다. target={0}", point));
        return false;
    }

    _openSet.clear();
    _closedSet.clear();
    _openSet.push_back(startNode);
    while (!_openSet.empty()) {
        // The best open cell: lowest f, then lowest h, then the earliest in the list.
        size_t best = 0;
        for (size_t i = 1; i < _openSet.size(); ++i) {
            const PathFindingNode* candidate = _openSet[i];
            const PathFindingNode* current = _openSet[best];
            if (candidate->fCost() < current->fCost() ||
                (candidate->fCost() == current->fCost() && candidate->hCost < current->hCost))
                best = i;
        }
        PathFindingNode* node = _openSet[best];
        // Erasing in place keeps the order of the remaining cells, which the tie rule of the
        // earliest in the list depends on.
        _openSet.erase(_openSet.begin() + static_cast<std::ptrdiff_t>(best));
        _closedSet.insert(node);

        // The search ends when the target is taken out, not when it is first seen, because a
        // cheaper route to it may still turn up while it is open. If start and target share a
        // cell, this succeeds at once with an empty queue.
        if (node == targetNode) {
            RetracePath(startNode, targetNode, way);
            return true;
        }

        for (PathFindingNode* neighbour : _grid->GetNeighbours(*node)) {
            // Only the neighbour itself is tested, so a diagonal step may pass between two blocked
            // cells.
            if (!neighbour->walkable || _closedSet.count(neighbour) > 0)
                continue;
            const int newCost = node->gCost + GetDistance(*node, *neighbour);
            const bool isOpen = std::find(_openSet.begin(), _openSet.end(), neighbour) != _openSet.end();
            // A cell that is not open still holds the gCost of an earlier search, so its new cost
            // is taken without regard to the old one. An open cell changes only for a cheaper
            // route.
            if (newCost < neighbour->gCost || !isOpen) {
                neighbour->gCost = newCost;
                neighbour->hCost = GetDistance(*neighbour, *targetNode);
                neighbour->parent = node;
                if (!isOpen)
                    _openSet.push_back(neighbour);
            }
        }
    }
    return false;
}

// Serves both as the cost of one step and as the estimate to the target: diagonal steps cover the
// shorter axis, straight ones the rest. For 5 cells across and 2 up this is 14 * 2 + 10 * 3 = 58.
int PathFinding2D::GetDistance(const PathFindingNode& nodeA, const PathFindingNode& nodeB) {
    const int dx = std::abs(nodeA.gridX - nodeB.gridX);
    const int dy = std::abs(nodeA.gridY - nodeB.gridY);
    return 14 * std::min(dx, dy) + 10 * std::abs(dx - dy);
}

// The start cell is left out, so the first waypoint is the next cell and the seeker does not go
// back to the centre of its own.
std::vector<engine::Vector2> PathFinding2D::RetracePath(PathFindingNode* startNode, PathFindingNode* endNode,
                                                        PathFinder::Way& way) {
    std::vector<PathFindingNode*> path;
    // The start cell's own parent may be stale from an earlier search, so the walk stops at it by identity.
    for (PathFindingNode* node = endNode; node != nullptr && node != startNode; node = node->parent)
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    std::vector<engine::Vector2> points = SimplifyPath(path);
    PushWay(points, way);
    return points;
}

// Gives one point per cell, straight runs included, so the walker stops at no corner it was not
// given and skips none.
std::vector<engine::Vector2> PathFinding2D::SimplifyPath(const std::vector<PathFindingNode*>& path) {
    std::vector<engine::Vector2> points;
    points.reserve(path.size());
    for (const PathFindingNode* node : path)
        points.push_back(node->worldPosition);
    return points;
}

void PathFinding2D::PushWay(const std::vector<engine::Vector2>& points, PathFinder::Way& way) {
    // The new points replace the leftovers of an earlier walk instead of following them.
    way.queue.clear();
    for (const engine::Vector2& point : points)
        way.queue.push_back(point);
}

} // namespace Vantor::PathFinding
