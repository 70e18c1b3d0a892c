/*
 * Counts 1 for the visitor id each time QuestManager::OnKickOutVisitor fires.
 */
#include "game/scenes/quests/Quest_KickOutVisitor.h"

#include "game/scenes/QuestManager.h"

engine::Subscription Quest_KickOutVisitor::Subscribe() {
    return engine::Subscription(QuestManager::OnKickOutVisitor, [this](int visitorID) { CountItem(visitorID, 1); });
}
