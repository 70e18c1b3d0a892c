/*
 * Decides whether a navigation hint leads anywhere.
 */
#include "game/tables/defines/Navigation.h"

// The parameter records are not looked at: an itemPanel with a focusID but openItemPanel false
// still counts as empty. A new switch must be added here.
bool Navigation::IsEmpty() const {
    const bool anySwitch = focusManualCallButton || focusAdCallButton || openItemPanel || openFacilityPanel ||
                           openAreaProductPanel || openStaffPanel || openDailyBonusPanel || openExpPassPanel ||
                           openStorePanel || storeItemPurchaseProgress;
    return !anySwitch && jumpToTargetArea == Managed::AreaCode::None;
}
