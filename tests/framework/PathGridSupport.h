/*
 * Builds a small test grid in the scene: obstacle blocks first, then one area object carrying the
 * grid and its path finder, handed back as plain pointers that this struct never deletes.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/core/Vector2.h"
#include "engine/physics/BoxCollider2D.h"
#include "vantor/PathFinding/PathFinding2D.h"
#include "vantor/PathFinding/PathFindingGrid.h"

#include <utility>
#include <vector>

// A grid of unit cells whose bottom-left cell (0, 0) is centred on (0.5, 0.5), with blocks on the given cells; the
// walking tests of the framework and of the world objects share it.
struct PathGrid {
    static constexpr int ObstacleLayer = 9;

    Vantor::PathFinding::PathFindingGrid* grid = nullptr;
    Vantor::PathFinding::PathFinding2D* pathFinding = nullptr;

    static PathGrid Make(int width, int height, const std::vector<std::pair<int, int>>& blocked) {
        for (const auto& [x, y] : blocked) {
            engine::GameObject* block = engine::GameObject::Create("Block");
            block->SetLayer(ObstacleLayer);
            block->transform().SetPosition({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0.0f});
            // At 0.6 wide, a block in cell 1 spans 1.2 to 1.8 and stays 0.2 clear of both
            // neighbours, so it closes its own cell only.
            block->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
        }
        // The batch stays open until the return, so the fields below are set inside it. Centring
        // the area at half its size puts the corner at the origin: 4 by 3 cells are centred on (2,
        // 1.5).
        engine::SpawnBatch batch;
        engine::GameObject* area = engine::GameObject::Create("Area");
        area->transform().SetPosition({static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f, 0.0f});
        PathGrid made;
        made.grid = area->AddComponent<Vantor::PathFinding::PathFindingGrid>();
        made.grid->OBSTACLE = 1 << ObstacleLayer;
        made.grid->gridWorldSize = {static_cast<float>(width), static_cast<float>(height)};
        made.grid->nodeRadius = 0.5f;
        made.pathFinding = area->AddComponent<Vantor::PathFinding::PathFinding2D>();
        return made;
    }

    static engine::Vector2 Cell(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }
};
