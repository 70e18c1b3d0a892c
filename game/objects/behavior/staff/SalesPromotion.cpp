/*
 * Requests one visitor if the flower shop has room; a missing VisitorManager is treated like a
 * full shop.
 */
#include "game/objects/behavior/staff/SalesPromotion.h"

#include "game/scenes/VisitorManager.h"

void SalesPromotion::Work() {
    VisitorManager* visitors = VisitorManager::Instance();
    if (visitors != nullptr && visitors->IsCanCallNumberOfVisitors(Managed::AreaCode::FlowerShop, 1))
        visitors->ArrangeNewVisitors(Visitor::CallType::Staff, Managed::AreaCode::FlowerShop, 1);
    NextFlow();
}
