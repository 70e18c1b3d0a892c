#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/social/UIFriendRequestScrollerController.h"

#include "engine/core/Handle.h"

#include <functional>

// The view of the waiting requests: showing them loads them; the result hears their number.
class UIFriendRequestScrollerView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIFriendRequestScrollerController> uiFriendRequestScrollerController;

    using UIItemBaseView::Show;
    void Show(std::function<void(int)> result);
    void Show(Managed::AreaCode, int) override {}
};
