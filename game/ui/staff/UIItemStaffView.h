#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/staff/UIStaffScrollerController.h"

#include "engine/core/Handle.h"

// The staff tab of the item panel: every staff member of the table, the same in every area.
class UIItemStaffView : public UIItemBaseView {
public:
    engine::Handle<UIStaffScrollerController> uiStaffScrollerController;

    void Preload() override;
    using UIItemBaseView::Show;
    // The area is not used; a focus id above 0 centres that staff member's row.
    void Show(Managed::AreaCode areaCode, int focusID) override;

    // The view filling `parent`, hidden, with its grid.
    static UIItemStaffView* Build(engine::GameObject* parent);
};
