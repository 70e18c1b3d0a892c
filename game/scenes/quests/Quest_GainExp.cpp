/*
 * Adds up the experience gained; updates with a zero or negative amount are skipped.
 */
#include "game/scenes/quests/Quest_GainExp.h"

#include "game/data/storages/UserStorage.h"

engine::Subscription Quest_GainExp::Subscribe() {
    return engine::Subscription(UserStorage::OnUpdateExp, [this](std::int64_t, std::int64_t amount) {
        if (amount > 0)
            CountNumber(amount);
    });
}
