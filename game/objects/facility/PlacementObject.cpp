#include "game/objects/facility/PlacementObject.h"

#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"

engine::Vector2 PlacementObject::Position() const {
    const engine::Vector3 p = transform().Position();
    return {p.x, p.y};
}

void PlacementObject::Start() {
    if (WorldManager* world = WorldManager::Instance())
        world->AddPlacement(this);
}
