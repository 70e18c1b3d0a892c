/*
 * Answers whether an entry is collected by picking the storage from collectionViewType;
 * ManagedCode plays no part in the choice.
 */
#include "game/ui/collection/UICollectionScrollerData.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"

bool UICollectionScrollerData::IsExist() const {
    AppDataManager* data = AppDataManager::Instance();
    // Until the storages are available, an entry counts as not collected.
    if (data == nullptr || data->Storages() == nullptr)
        return false;
    switch (collectionViewType) {
    case UICollectionPanelTypes::Category::Animal:
        return data->Storages()->Animal().ExistAnimal(id);
    case UICollectionPanelTypes::Category::Visitor:
        return data->Storages()->Visitor().ExistVisitor(id);
    default:
        return false;
    }
}
