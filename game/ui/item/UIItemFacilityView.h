#pragma once

#include "game/ui/UIItemBaseView.h"

#include "game/tables/defines/FacilityLayout.h"

#include "engine/core/Handle.h"
#include "engine/routine/Task.h"
#include "vantor/Managed/AreaCode.h"

class UIAreaScrollerController;
class UIFacilityLayoutScrollerController;

// The facility tab of the item panel: the area strip over the list of that area's slots. The entry to focus is a
// slot code; it is pointed at one frame after the list is shown, once the list is laid out.
class UIItemFacilityView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIAreaScrollerController> uiAreaScrollController;
    engine::Handle<UIFacilityLayoutScrollerController> uiFacilityLayoutScrollerController;
    Managed::AreaCode initialArea = Managed::AreaCode::FlowerShop;

    void Preload() override;
    using UIItemBaseView::Show;
    void Show(Managed::AreaCode areaCode, int focusID) override;
    void OnUpdateArea(Managed::AreaCode areaCode);

    Managed::AreaCode ShownArea() const { return _areaCode; }

private:
    engine::Routine FocusNextFrame(FacilityLayout::Code layoutCode);

    Managed::AreaCode _areaCode = Managed::AreaCode::None;
};
