/*
 * Shows received rewards on a single card or in a list, chosen by their number. Open switches the
 * two displays first, then shows the panel, then fills the chosen one.
 */
#include "game/ui/reward/UIRewardPopup.h"

#include "game/ui/reward/UIRewardScrollerCell.h"
#include "game/ui/reward/UIRewardScrollerView.h"

#include "engine/core/GameObject.h"

void UIRewardPopup::Awake() {
    UIPanel::Awake();
    engine::Handle<UIRewardPopup> self(this);
    if (engine::Button* button = confirmBtn.Get())
        button->onClick.Subscribe([self] {
            if (UIRewardPopup* popup = self.Get())
                popup->Close();
        });
}

void UIRewardPopup::Open(const std::vector<Managed::Item>& rewardList, CloseCallback cbClose) {
    UIRewardScrollerView* list = view.Get();
    UIRewardScrollerCell* single = singleRewardCell.Get();
    const bool several = rewardList.size() > 1;
    // The card is active for exactly one reward. One reward shows the card and hides the list,
    // three do the reverse, and an empty vector hides both.
    if (single != nullptr)
        single->gameObject().SetActive(!several && !rewardList.empty());
    if (list != nullptr) {
        if (several)
            list->Show();
        else
            list->Hide();
    }
    UIPanel::Open(std::move(cbClose));
    // Filled once shown, so the list measures its view as the player sees it.
    if (several && list != nullptr)
        list->SetData(rewardList);
    else if (!rewardList.empty() && single != nullptr)
        single->SetData(UIRewardScrollerData{rewardList.front()});
}
