/*
 * Turns a navigation record into calls on the play interface, the purchase handler and the world.
 * The steps are independent: a missing receiver skips its own steps and the rest still run. Panels
 * open in the order written here, and the area jump comes last.
 */
#include "game/scenes/NavigationHandler.h"

#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"

void NavigationHandler::Play(const Navigation* navigation) {
    if (navigation == nullptr)
        return;
    const Navigation& nav = *navigation;
    IPlayUIManager* ui = IPlayUIManager::Instance();
    // An empty record asks for nothing, so it passes without a warning.
    if (ui == nullptr && !nav.IsEmpty())
        engine::Log::Warning("NavigationHandler::Play: no play interface; the panel steps are skipped");
    if (ui != nullptr) {
        IPlayMainPanel* main = ui->MainPanel();
        if (nav.focusManualCallButton && main != nullptr)
            main->FocusCallMenu(true);
        if (nav.focusAdCallButton && main != nullptr)
            main->FocusCallMenu(false);
        if (nav.openItemPanel) {
            const Navigation::ItemPanelParameter& item = nav.itemPanel;
            // The third argument of OpenItem depends on the category: the Facility category passes
            // the layout code, any other category passes focusID.
            const int value = item.category == UIItemPanelTypes::Category::Facility
                                  ? static_cast<int>(item.facilityLayoutCode)
                                  : item.focusID;
            ui->OpenItem(static_cast<int>(item.category), static_cast<int>(item.areaCode), value, {});
        }
        if (nav.openFacilityPanel)
            ui->OpenFacility(nav.facilityPanel.facilityID, {});
        if (nav.openAreaProductPanel)
            ui->OpenAreaProduct(nav.areaProductPanel.areaProductID, {});
        if (nav.openStaffPanel)
            ui->OpenStaff(nav.staffPanel.staffID, {});
        if (nav.openDailyBonusPanel)
            ui->OpenDailyBonus({});
        if (nav.openExpPassPanel)
            ui->OpenExpPassPopup({});
        if (nav.openStorePanel)
            ui->OpenStorePanel(nav.storePanel.category, {});
    }
    // Outside the interface block, so a purchase starts even when no interface exists.
    if (nav.storeItemPurchaseProgress) {
        if (PurchaseHandler* purchase = PurchaseHandler::Instance())
            purchase->ProcessPurchase(nav.storeItemPurchaseProgressParam.storeItemID);
        else
            engine::Log::Warning("NavigationHandler::Play: no purchase handler");
    }
    // None means no jump was asked for.
    if (nav.jumpToTargetArea != Managed::AreaCode::None) {
        if (WorldManager* world = WorldManager::Instance())
            world->JumpToTargetArea(nav.jumpToTargetArea);
        else
            engine::Log::Warning("NavigationHandler::Play: no world to move in");
    }
}
