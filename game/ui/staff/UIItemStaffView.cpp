/*
 * Connects the staff tab to its scroll controller: preloading loads the controller's data, and
 * showing the tab with a focus id reloads the list before it may centre a row. Build puts view and
 * controller on one object and links them before hiding it.
 */
#include "game/ui/staff/UIItemStaffView.h"

#include "game/ui/UIGridList.h"
#include "game/ui/UIStyle.h"

#include "engine/core/SpawnBatch.h"
#include "vantor/UI/WidgetFactory.h"

void UIItemStaffView::Preload() {
    UIItemBaseView::Preload();
    if (UIStaffScrollerController* controller = uiStaffScrollerController.Get())
        controller->LoadData();
}

void UIItemStaffView::Show(Managed::AreaCode, int focusID) {
    UIItemBaseView::Show();
    UIStaffScrollerController* controller = uiStaffScrollerController.Get();
    if (controller == nullptr)
        return;
    // Reloading comes first so that the focus applies to the refreshed list; a focusID of 0 or
    // below asks for none.
    controller->ReloadData();
    if (focusID > 0)
        controller->FocusProduct(focusID);
}

UIItemStaffView* UIItemStaffView::Build(engine::GameObject* parent) {
    engine::SpawnBatch batch;
    engine::GameObject* object = Vantor::UI::WidgetFactory::CreateStretched("StaffView", parent);
    auto* view = object->AddComponent<UIItemStaffView>();
    engine::RecyclingScrollList* list = UIGridList::Create(object, "Scroller", 0.0f, 0);
    auto* controller = object->AddComponent<UIStaffScrollerController>();
    controller->scroller = list;
    view->uiStaffScrollerController = controller;
    object->SetActive(false);
    return view;
}
