/*
 * Keeps the area strip and the slot list on the same area, with _areaCode recording which one that
 * is. Preload fills both and has to run before Show, because _areaCode is None until then. Later
 * changes come from Show or from a tap reported through OnUpdateArea.
 */
#include "game/ui/item/UIItemFacilityView.h"

#include "game/ui/item/UIAreaScrollerController.h"
#include "game/ui/item/UIFacilityLayoutScrollerController.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include "engine/routine/Waits.h"

void UIItemFacilityView::Preload() {
    UIItemBaseView::Preload();
    std::vector<Managed::AreaCode> areas;
    if (AppDataManager* data = AppDataManager::Instance(); data != nullptr && data->Tables() != nullptr)
        areas = data->Tables()->FacilityLayout().GetAreaCodeList();
    // The callback checks a handle instead of holding this, so it does nothing once the view is
    // gone.
    engine::Handle<UIItemFacilityView> self(this);
    if (UIAreaScrollerController* strip = uiAreaScrollController.Get())
        strip->LoadData(areas, initialArea, [self](Managed::AreaCode area) {
            if (UIItemFacilityView* view = self.Get())
                view->OnUpdateArea(area);
        });
    if (UIFacilityLayoutScrollerController* list = uiFacilityLayoutScrollerController.Get())
        list->LoadData(areas, initialArea);
    _areaCode = initialArea;
}

void UIItemFacilityView::Show(Managed::AreaCode areaCode, int focusID) {
    UIItemBaseView::Show();
    UIFacilityLayoutScrollerController* list = uiFacilityLayoutScrollerController.Get();
    if (areaCode != Managed::AreaCode::None) {
        if (UIAreaScrollerController* strip = uiAreaScrollController.Get())
            strip->FocusArea(areaCode);
        // Compared after FocusArea: if the strip reports the area at once, _areaCode already
        // matches and the list is not loaded twice.
        if (areaCode != _areaCode && list != nullptr)
            list->ReloadArea(areaCode);
        _areaCode = areaCode;
    } else if (list != nullptr) {
        list->ReloadArea(_areaCode);
    }
    // Zero or a negative ID means no slot to focus.
    if (focusID > 0)
        StartRoutine(FocusNextFrame(static_cast<FacilityLayout::Code>(focusID)));
}

engine::Routine UIItemFacilityView::FocusNextFrame(FacilityLayout::Code layoutCode) {
    co_await engine::NextFrame{};
    // Looked up after the wait, as the list may have gone meanwhile.
    if (UIFacilityLayoutScrollerController* list = uiFacilityLayoutScrollerController.Get())
        list->FocusLayout(layoutCode);
}

void UIItemFacilityView::OnUpdateArea(Managed::AreaCode areaCode) {
    _areaCode = areaCode;
    if (UIFacilityLayoutScrollerController* list = uiFacilityLayoutScrollerController.Get())
        list->ReloadArea(areaCode);
}
