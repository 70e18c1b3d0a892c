#pragma once

#include "game/ui/UIItemBaseView.h"

#include "engine/core/Handle.h"

class UIAquariumDisplayScrollerController;

// The display popup's list view: it loads every fish kind once and relists those held whenever it is shown; the area
// and focus are ignored.
class UIAquariumDisplayScrollerView : public UIItemBaseView {
public:
    engine::Handle<UIAquariumDisplayScrollerController> uiAquariumDisplayScrollerController;

    void Preload() override;
    using UIItemBaseView::Show;
    void Show(Managed::AreaCode areaCode, int focusID) override;
};
