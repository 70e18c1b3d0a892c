#pragma once

#include "game/ui/UISwitchMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

// The main panel's fold-out menu of the item catalogue: facilities and products of the current area, and the staff.
// A button folds the menu in at once as its panel opens. The staff badge is also the menu's badge.
class UIMainItemMenu : public UISwitchMenu {
public:
    struct Menu {
        engine::Handle<engine::Button> btn;
        engine::Handle<engine::GameObject> goMark;
    };

    // Authored.
    engine::Handle<engine::GameObject> goNotificationMark;
    Menu facility;
    Menu product;
    Menu staff;

    UIMainItemMenu() { switchTime = 0.5f; }

    void Awake() override;

    void CheckAndUpdateMarks();
    bool CheckAndUpdateStaffNotificationMark();
    void OnClickFacility();
    void OnClickProduct();
    void OnClickStaff();
};
