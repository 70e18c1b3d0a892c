#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <vector>

class UIRewardScrollerCell;
class UIRewardScrollerView;

// Shows what the player has just received, in the opener's order with each reward's own amount: one reward on a
// single card, several in a list. It only shows: the opener has already paid out. No result.
class UIRewardPopup : public Vantor::UI::UIPanel {
public:
    // Authored.
    engine::Handle<UIRewardScrollerView> view;
    engine::Handle<UIRewardScrollerCell> singleRewardCell;
    engine::Handle<engine::Button> confirmBtn;

    void Awake() override;
    // At least one reward (the hub shows a notice in place of an empty list).
    void Open(const std::vector<Managed::Item>& rewardList, CloseCallback cbClose);
    using UIPanel::Open;
};
