#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/staff/UIStaffDressScrollerController.h"

#include "engine/core/Handle.h"
#include "vantor/Domain/Staff.h"

// The dress list of the staff contents popup.
class UIStaffDressScrollerView : public UIItemBaseView {
public:
    engine::Handle<UIStaffDressScrollerController> uiStaffContentsScrollerController;

    // Builds the list's data from the table.
    void Preload() override;
    using UIItemBaseView::Show;
    // Only shows the view.
    void Show(Managed::AreaCode areaCode, int focusID) override;
    // Fills the list for that staff member, then shows the view.
    void Show(Staff::Code code);
};
