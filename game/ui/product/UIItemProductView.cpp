/*
 * Remembers which area the product tab shows and passes it on to the grid controller. Preload
 * loads the areas of the product table and shows the initial one; Show and OnUpdateArea then
 * switch between them. Preload has to come first, because the controller can only switch to areas
 * it has loaded.
 */
#include "game/ui/product/UIItemProductView.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIGridList.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/UI/WidgetFactory.h"

void UIItemProductView::Preload() {
    UIItemBaseView::Preload();
    AppDataManager* data = AppDataManager::Instance();
    const std::vector<Managed::AreaCode> areas =
        data != nullptr ? data->Tables()->AreaProduct().GetAreaCodeList() : std::vector<Managed::AreaCode>{};
    if (UIAreaProductScrollerController* controller = uiAreaProductScrollerController.Get())
        controller->LoadData(areas, initialArea);
    areaCode = initialArea;
}

void UIItemProductView::Show(Managed::AreaCode area, int focusID) {
    UIItemBaseView::Show();
    UIAreaProductScrollerController* controller = uiAreaProductScrollerController.Get();
    // The area is remembered before the controller is looked at, so ShownArea answers correctly
    // even without a grid.
    if (area != Managed::AreaCode::None)
        areaCode = area;
    if (controller == nullptr)
        return;
    controller->ReloadArea(areaCode);
    // Focusing comes after the reload: the product is searched among the area's new entries, and a
    // reload would send the grid back to the top.
    if (focusID > 0)
        controller->FocusProduct(focusID);
}

void UIItemProductView::OnUpdateArea(Managed::AreaCode area) {
    engine::Log::Info(engine::Format("{0}::{1}: area({2})", ClassName, "OnUpdateArea", static_cast<int>(area)));
    areaCode = area;
    if (UIAreaProductScrollerController* controller = uiAreaProductScrollerController.Get())
        controller->ReloadArea(area);
}

UIItemProductView* UIItemProductView::Build(engine::GameObject* parent) {
    engine::SpawnBatch batch;
    engine::GameObject* object = Vantor::UI::WidgetFactory::CreateStretched("ProductView", parent);
    auto* view = object->AddComponent<UIItemProductView>();
    auto* controller = object->AddComponent<UIAreaProductScrollerController>();
    controller->scroller = UIGridList::Create(object, "Scroller", 24.0f, 0);
    // Takes the row height from the cell, so the two agree whatever cell size the controller
    // starts with.
    controller->rowHeight = controller->cellSize.y;
    view->uiAreaProductScrollerController = controller;
    object->SetActive(false);
    return view;
}
