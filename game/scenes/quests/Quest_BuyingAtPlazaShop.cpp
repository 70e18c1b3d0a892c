/*
 * Each purchase event from the plaza shop adds 1; the event's arguments are ignored.
 */
#include "game/scenes/quests/Quest_BuyingAtPlazaShop.h"

#include "game/scenes/QuestManager.h"

engine::Subscription Quest_BuyingAtPlazaShop::Subscribe() {
    return engine::Subscription(QuestManager::OnBuyAtPlazaShop,
                                [this](Managed::Code, int, std::int64_t) { CountNumber(1); });
}
