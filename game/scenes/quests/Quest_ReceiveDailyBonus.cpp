/*
 * Counts 1 per QuestManager::OnReceiveDailyBonus event, whatever its bool says.
 */
#include "game/scenes/quests/Quest_ReceiveDailyBonus.h"

#include "game/scenes/QuestManager.h"

engine::Subscription Quest_ReceiveDailyBonus::Subscribe() {
    return engine::Subscription(QuestManager::OnReceiveDailyBonus, [this](bool) { CountNumber(1); });
}
