/*
 * Runs the choice between the basic and the advert reward and reports it as a Code. Open starts a
 * countdown that Update finishes by enabling the advert button and showing its amount. Both
 * choices, and a plain Close, end in Close(Code), which records the answer before the base class
 * closes the panel.
 */
#include "game/ui/reward/UIAdsRewardPanel.h"

#include "game/scenes/RewardedAdHandler.h"
#include "game/ui/UIManagedItem.h"

#include "engine/time/Time.h"
#include "vantor/Utility/UtilFunctions.h"

void UIAdsRewardPanel::Awake() {
    UIPanel::Awake();
    // The handlers hold a handle and look the panel up on each call, so a call after its
    // destruction does nothing.
    engine::Handle<UIAdsRewardPanel> self(this);
    if (engine::Button* button = btnReward.Get())
        button->onClick.Subscribe([self] {
            if (UIAdsRewardPanel* panel = self.Get())
                panel->Close(Code::BasicReward);
        });
    if (engine::Button* button = btnAdsReward.Get())
        button->onClick.Subscribe([self] {
            if (UIAdsRewardPanel* panel = self.Get())
                panel->OnClickAdsReward();
        });
}

void UIAdsRewardPanel::Open(const std::string& strTitle, const Managed::Item& reward, std::int64_t adRewardAmount,
                            CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    if (engine::Text* title = txtTitle.Get())
        title->SetText(strTitle);
    if (UIManagedItem* item = uiReward.Get())
        item->SetItem(reward);
    _adRewardAmount = adRewardAmount;
    if (engine::Button* button = btnAdsReward.Get())
        button->SetInteractable(false);
    if (engine::Text* label = textAdsReward.Get())
        label->SetText(localLoadingAd.GetLocalizedString());
    // Each opening starts the wait afresh, so a reused panel does not inherit an enabled button or
    // the former amount.
    _waitLeft = adLoadingCheckInterval;
    _waiting = true;
}

void UIAdsRewardPanel::Update() {
    if (!_waiting)
        return;
    _waitLeft -= engine::Time::DeltaTime();
    if (_waitLeft > 0.0f)
        return;
    _waiting = false;
    if (engine::Button* button = btnAdsReward.Get())
        button->SetInteractable(true);
    if (engine::Text* label = textAdsReward.Get())
        label->SetText(Vantor::Utility::UtilFunctions::CommaNumberFormat(_adRewardAmount));
}

void UIAdsRewardPanel::OnClickAdsReward() {
    RewardedAdHandler* ads = RewardedAdHandler::Instance();
    if (ads == nullptr)
        return;
    // Without an advert no answer comes, and both choices stay. A watched advert (or the ticket spent for it) counts
    // for the advert-watching quest.
    engine::Handle<UIAdsRewardPanel> self(this);
    // The advert's answer may come after the panel is gone, hence the handle. A failure leaves the
    // panel open.
    ads->TryShowRewardedAd(false, "", [self](bool success) {
        if (UIAdsRewardPanel* panel = self.Get(); panel != nullptr && success)
            panel->Close(Code::AdReward);
    });
}

void UIAdsRewardPanel::Close() {
    Close(Code::None);
}

void UIAdsRewardPanel::Close(Code code) {
    // A panel that is hidden or still moving ignores the call, so a second click during the
    // closing move cannot replace the first answer.
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    _waiting = false;
    _results = Results{code};
    UIPanel::Close();
}
