#pragma once

#include "game/ui/UIItemBaseView.h"

#include "engine/core/Handle.h"
#include "vantor/Managed/Item.h"

#include <vector>

class UIRewardScrollerController;

// The reward popup's list of several rewards.
class UIRewardScrollerView : public UIItemBaseView {
public:
    // Authored.
    engine::Handle<UIRewardScrollerController> uiRewardScrollerController;

    using UIItemBaseView::Show;
    // The rewards of an area are never asked for: the list shows what the popup hands it.
    void Show(Managed::AreaCode, int) override { Show(); }
    // Shows the rewards in the order given, from the top.
    void SetData(const std::vector<Managed::Item>& rewards);
};
