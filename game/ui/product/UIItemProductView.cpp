#include "game/ui/product/UIItemProductView.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/item/UIItemFacilityViewBuilder.h"

#include "engine/core/SpawnBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/UI/WidgetFactory.h"

void UIItemProductView::Preload() {
    UIItemBaseView::Preload();
    AppDataManager* data = AppDataManager::Instance();
    const std::vector<Managed::AreaCode> areas =
        data != nullptr ? data->Tables()->AreaProduct().GetAreaCodeList() : std::vector<Managed::AreaCode>{};
    engine::Handle<UIItemProductView> self(this);
    if (UIAreaScrollerController* strip = uiAreaScrollController.Get())
        strip->LoadData(areas, initialArea, [self](Managed::AreaCode area) {
            if (UIItemProductView* view = self.Get())
                view->OnUpdateArea(area);
        });
    if (UIAreaProductScrollerController* controller = uiAreaProductScrollerController.Get())
        controller->LoadData(areas, initialArea);
    areaCode = initialArea;
}

void UIItemProductView::Show(Managed::AreaCode area, int focusID) {
    UIItemBaseView::Show();
    UIAreaProductScrollerController* controller = uiAreaProductScrollerController.Get();
    if (area != Managed::AreaCode::None) {
        if (UIAreaScrollerController* strip = uiAreaScrollController.Get())
            strip->FocusArea(area);
        areaCode = area;
    }
    if (controller == nullptr)
        return;
    controller->ReloadArea(areaCode);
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
    view->uiAreaScrollController = UIItemFacilityViewBuilder::BuildAreaStrip(object);
    engine::GameObject* grid = Vantor::UI::WidgetFactory::CreateWidget("Grid", object);
    auto& gridRect = engine::RectTransform::Ensure(*grid);
    gridRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    gridRect.SetOffsetMin({0.0f, 0.0f});
    gridRect.SetOffsetMax({0.0f, -(UIItemFacilityViewBuilder::StripHeight + 24.0f)});
    auto* controller = grid->AddComponent<UIAreaProductScrollerController>();
    controller->scroller = UIGridList::Create(grid, "Scroller", 24.0f, 0);
    controller->rowHeight = controller->cellSize.y;
    view->uiAreaProductScrollerController = controller;
    object->SetActive(false);
    return view;
}
