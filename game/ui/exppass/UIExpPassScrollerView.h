#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/exppass/UIExpPassScrollerController.h"

#include "engine/core/Handle.h"

// The pass popup's list of one track's steps.
class UIExpPassScrollerView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIExpPassScrollerController> uiExpPassScrollerController;

    using UIItemBaseView::Show;
    void Show(Pass::Category category);
    void Show(Managed::AreaCode, int) override {}
};
