/*
 * Registers once, at start; with no world manager then, nothing is registered.
 */
#include "game/objects/facility/PlacementObject.h"

#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"

void PlacementObject::Start() {
    if (WorldManager* world = WorldManager::Instance())
        world->AddPlacement(this);
}
