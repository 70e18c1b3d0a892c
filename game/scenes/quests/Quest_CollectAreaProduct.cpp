/*
 * Counts 1 for the area product's id each time AreaProductStorage::OnCollect fires, through
 * BaseQuest's CountItem.
 */
#include "game/scenes/quests/Quest_CollectAreaProduct.h"

#include "game/data/storages/AreaProductStorage.h"

engine::Subscription Quest_CollectAreaProduct::Subscribe() {
    return engine::Subscription(AreaProductStorage::OnCollect,
                                [this](int areaProductID) { CountItem(areaProductID, 1); });
}
