#pragma once

#include "vantor/PathFinding/PathFinder.h"
#include "vantor/PathFinding/PathFindingNode.h"

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <unordered_set>
#include <vector>

namespace Vantor::PathFinding {

class PathFindingGrid;

// A* over the grid beside it, eight neighbours, straight steps costing 10 and diagonal ones 14. The open list and
// closed set are kept and reused by every search.
class PathFinding2D : public engine::Component {
public:
    void Awake() override;

    PathFindingGrid* Grid() const { return _grid; }

    // Fills the way with the waypoints from start to target; false (the way untouched) when there is no path, with a
    // warning when the target cell is blocked.
    bool FindPath(engine::Vector2 startPos, engine::Vector2 targetPos, PathFinder::Way& way);
    static int GetDistance(const PathFindingNode& nodeA, const PathFindingNode& nodeB);
    std::vector<engine::Vector2> RetracePath(PathFindingNode* startNode, PathFindingNode* endNode,
                                             PathFinder::Way& way);
    static std::vector<engine::Vector2> SimplifyPath(const std::vector<PathFindingNode*>& path);
    static void PushWay(const std::vector<engine::Vector2>& points, PathFinder::Way& way);

private:
    PathFindingGrid* _grid = nullptr;
    std::vector<PathFindingNode*> _openSet;
    std::unordered_set<PathFindingNode*> _closedSet;
};

} // namespace Vantor::PathFinding
