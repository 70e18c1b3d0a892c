/*
 * Counts 1 for the story id each time StaffStorage::OnCollectStory fires.
 */
#include "game/scenes/quests/Quest_CollectStaffStory.h"

#include "game/data/storages/StaffStorage.h"

engine::Subscription Quest_CollectStaffStory::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectStory, [this](int storyID) { CountItem(storyID, 1); });
}
