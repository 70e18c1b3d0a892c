#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/social/UIRecommendScrollerController.h"

#include "engine/core/Handle.h"

#include <functional>

// The view of the recommendations: showing them loads them; the result hears whether there are none.
class UIRecommendScrollerView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIRecommendScrollerController> uiFriendScrollerController;

    using UIItemBaseView::Show;
    void Show(std::function<void(bool)> result);
    void Show(Managed::AreaCode, int) override {}
};
