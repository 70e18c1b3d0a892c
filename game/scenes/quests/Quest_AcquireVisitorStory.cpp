/*
 * Each visitor story collected adds 1; which story it was does not matter.
 */
#include "game/scenes/quests/Quest_AcquireVisitorStory.h"

#include "game/data/storages/VisitorStorage.h"

engine::Subscription Quest_AcquireVisitorStory::Subscribe() {
    return engine::Subscription(VisitorStorage::OnCollectStory, [this](int) { CountNumber(1); });
}
