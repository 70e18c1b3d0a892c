/*
 * Counts 1 each time QuestManager::OnShowRewardedAd fires; the event carries no values.
 */
#include "game/scenes/quests/Quest_ShowRewardedAd.h"

#include "game/scenes/QuestManager.h"

engine::Subscription Quest_ShowRewardedAd::Subscribe() {
    return engine::Subscription(QuestManager::OnShowRewardedAd, [this]() { CountNumber(1); });
}
