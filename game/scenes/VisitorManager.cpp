#include "game/scenes/VisitorManager.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"

void VisitorManager::Initialize() {
    ManagerStandIn<VisitorManager>::Initialize();
    if (!IsInitialized())
        return;
    AppDataManager* data = AppDataManager::Instance();
    WorldManager* world = WorldManager::Instance();
    if (data == nullptr || data->Storages() == nullptr || world == nullptr)
        return;
    // The world's first tick, raised inside its Initialize, found the queue empty; the stored calls come back now.
    if (Area* flowerShop = world->GetArea(Managed::AreaCode::FlowerShop))
        flowerShop->ResetWaitingVisitor(data->Storages()->World().Data().calledFlowerBuyers);
}
