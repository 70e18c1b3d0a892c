/*
 * Counts 1 for the visitor id each time VisitorStorage::OnCollect fires.
 */
#include "game/scenes/quests/Quest_CollectVisitor.h"

#include "game/data/storages/VisitorStorage.h"

engine::Subscription Quest_CollectVisitor::Subscribe() {
    return engine::Subscription(VisitorStorage::OnCollect, [this](int visitorID) { CountItem(visitorID, 1); });
}
