#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/product/UIAreaProductScrollerController.h"

#include "engine/core/Handle.h"
#include "vantor/Managed/AreaCode.h"

#include <string_view>

// The product tab of the item panel: the products of the area picked in the area strip.
class UIItemProductView : public UIItemBaseView {
public:
    static constexpr std::string_view ClassName = "UIItemProductView";

    engine::Handle<UIAreaProductScrollerController> uiAreaProductScrollerController;
    Managed::AreaCode initialArea = Managed::AreaCode::FlowerShop;

    Managed::AreaCode ShownArea() const { return areaCode; }

    void Preload() override;
    using UIItemBaseView::Show;
    // With an area the strip and the grid go to it; without one the grid shows the area shown last. A focus id
    // above 0 centres that product's row.
    void Show(Managed::AreaCode area, int focusID) override;
    // A tap in the area strip.
    void OnUpdateArea(Managed::AreaCode area);

    // The view filling `parent`, hidden, with its grid.
    static UIItemProductView* Build(engine::GameObject* parent);

private:
    Managed::AreaCode areaCode = Managed::AreaCode::FlowerShop;
};
