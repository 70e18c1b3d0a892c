/*
 * Counts visitor calls made through an ad. The event covers other call types too, which are
 * dropped; its other arguments are ignored, so one call adds 1.
 */
#include "game/scenes/quests/Quest_CallFlowerBuyersByAd.h"

#include "game/scenes/VisitorManager.h"

engine::Subscription Quest_CallFlowerBuyersByAd::Subscribe() {
    return engine::Subscription(VisitorManager::OnVisitorCall,
                                [this](Visitor::CallType callType, Managed::AreaCode, int) {
                                    if (callType == Visitor::CallType::Ad)
                                        CountNumber(1);
                                });
}
