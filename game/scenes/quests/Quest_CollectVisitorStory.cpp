/*
 * Counts 1 for the story id each time VisitorStorage::OnCollectStory fires.
 */
#include "game/scenes/quests/Quest_CollectVisitorStory.h"

#include "game/data/storages/VisitorStorage.h"

engine::Subscription Quest_CollectVisitorStory::Subscribe() {
    return engine::Subscription(VisitorStorage::OnCollectStory, [this](int storyID) { CountItem(storyID, 1); });
}
