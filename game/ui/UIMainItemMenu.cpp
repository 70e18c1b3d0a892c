/*
 * Opens the item catalogue at facilities, products or staff from a fold-out menu. Each click
 * passes PlayUIManager a category and an area, then folds the menu in. Facilities and products use
 * the area current at the moment of the click, while staff is opened without an area. The staff
 * state from InGameNotificationManager drives both the staff badge and the menu badge.
 */
#include "game/ui/UIMainItemMenu.h"

#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/shared/UIItemPanelTypes.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIMark.h"

namespace {

// Gives the area as the plain int that OpenItem takes, or None when there is no world.
int CurrentArea() {
    const WorldManager* world = WorldManager::Instance();
    return static_cast<int>(world != nullptr ? world->CurrentArea() : Managed::AreaCode::None);
}

} // namespace

void UIMainItemMenu::Awake() {
    UISwitchMenu::Awake();
    // The menu badge starts off and stays so until CheckAndUpdateMarks runs, through the
    // notification event or a direct call.
    SetMark(goNotificationMark, false);
    if (engine::Button* button = facility.btn.Get())
        button->onClick.Subscribe([this] { OnClickFacility(); });
    if (engine::Button* button = product.btn.Get())
        button->onClick.Subscribe([this] { OnClickProduct(); });
    if (engine::Button* button = staff.btn.Get())
        button->onClick.Subscribe([this] { OnClickStaff(); });
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { CheckAndUpdateMarks(); });
}

void UIMainItemMenu::CheckAndUpdateMarks() {
    // Staff is the one entry with a badge state, so its result is the menu's. A further badge
    // would have to be combined here without skipping its update.
    SetMark(goNotificationMark, CheckAndUpdateStaffNotificationMark());
}

bool UIMainItemMenu::CheckAndUpdateStaffNotificationMark() {
    const InGameNotificationManager* marks = InGameNotificationManager::Instance();
    // Without a notification manager the badge is cleared, not left as it was.
    const bool on = marks != nullptr && marks->IsStaffOn();
    SetMark(staff.goMark, on);
    return on;
}

void UIMainItemMenu::OnClickFacility() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenItem(static_cast<int>(UIItemPanelTypes::Category::Facility), CurrentArea(), 0, {});
    // Outside the hub check, so the menu folds in even when no hub was there to open the panel.
    HideMenu(false);
}

void UIMainItemMenu::OnClickProduct() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenItem(static_cast<int>(UIItemPanelTypes::Category::Product), CurrentArea(), 0, {});
    HideMenu(false);
}

void UIMainItemMenu::OnClickStaff() {
    // Staff is not tied to the current area, so None is passed in its place.
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenItem(static_cast<int>(UIItemPanelTypes::Category::Staff), static_cast<int>(Managed::AreaCode::None), 0,
                      {});
    HideMenu(false);
}
