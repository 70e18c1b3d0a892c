#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/profile/UIEditIconScrollerController.h"

#include "engine/core/Handle.h"

// The icon grid of the icon popup.
class UIEditIconScrollerView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIEditIconScrollerController> uiEditIconScrollerController;

    // Builds the entries once.
    void Preload() override;
    using UIItemBaseView::Show;
    void Show(Managed::AreaCode areaCode, int focusID) override;
};
