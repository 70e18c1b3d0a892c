/*
 * Counts staff story events; the story's id is ignored, so any story adds 1.
 */
#include "game/scenes/quests/Quest_AcquireStaffStory.h"

#include "game/data/storages/StaffStorage.h"

engine::Subscription Quest_AcquireStaffStory::Subscribe() {
    return engine::Subscription(StaffStorage::OnCollectStory, [this](int) { CountNumber(1); });
}
