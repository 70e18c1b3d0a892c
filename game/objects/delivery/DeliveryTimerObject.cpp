#include "game/objects/delivery/DeliveryTimerObject.h"

#include "game/scenes/world/WorldManager.h"

void DeliveryTimerObject::Start() {
    if (WorldManager* world = WorldManager::Instance())
        world->AddDeliveryTimer(this);
}
