#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/social/UIFriendScrollerController.h"

#include "engine/core/Handle.h"

#include <functional>

// The view of the friends list: showing it loads the friends; the result hears their number.
class UIFriendScrollerView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIFriendScrollerController> uiFriendScrollerController;

    using UIItemBaseView::Show;
    void Show(std::function<void(int)> result);
    void Show(Managed::AreaCode, int) override {}
};
