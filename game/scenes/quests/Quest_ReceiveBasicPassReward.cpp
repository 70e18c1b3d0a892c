/*
 * Counts 1 per pass reward of the Basic grade, whichever pass category it belongs to.
 */
#include "game/scenes/quests/Quest_ReceiveBasicPassReward.h"

#include "game/scenes/QuestManager.h"

engine::Subscription Quest_ReceiveBasicPassReward::Subscribe() {
    return engine::Subscription(QuestManager::OnReceivePassReward, [this](Pass::Category, Pass::Grade grade) {
        if (grade == Pass::Grade::Basic)
            CountNumber(1);
    });
}
