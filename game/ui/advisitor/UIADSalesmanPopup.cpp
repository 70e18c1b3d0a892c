/*
 * Prices a salesman's offer when the popup opens, shows it, and pays it once a rewarded advert
 * succeeds. Open fixes the reward in _reward; the buttons subscribed in Awake either close the
 * popup or start the advert through OpenAD. The advert's callback carries its own copy of the
 * reward and the session number, so PayOut runs whether or not the popup still exists, while
 * closing is reserved for the opening that started the advert.
 */
#include "game/ui/advisitor/UIADSalesmanPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/tables/ManagedTableUnit.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIManagedItem.h"
#include "game/ui/advisitor/UIAdVisitorCalls.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <cmath>
#include <vector>

std::int64_t UIADSalesmanPopup::RewardAmount(std::int64_t exp, float rewardScale, std::int64_t maxRewardAmount) {
    // Without a positive cap there is no offer; the early return also keeps a negative cap from
    // being handed back by the comparison below.
    if (maxRewardAmount <= 0)
        return 0;
    const double product = static_cast<double>(exp) * static_cast<double>(rewardScale);
    if (!std::isfinite(product) || product <= 0.0)
        return 0;
    // Compared before the conversion, which a product past the 64-bit range would not survive.
    if (product >= static_cast<double>(maxRewardAmount))
        return maxRewardAmount;
    // An experience of 1250 at a scale of 0.5 gives 625 here; with a cap of 500 the comparison
    // above would already have returned 500.
    return static_cast<std::int64_t>(std::trunc(product));
}

void UIADSalesmanPopup::Awake() {
    UIPanel::Awake();
    engine::Handle<UIADSalesmanPopup> self(this);
    if (engine::Button* no = btnNo.Get())
        no->onClick.Subscribe([self] {
            if (UIADSalesmanPopup* popup = self.Get())
                popup->Close();
        });
    if (engine::Button* yes = btnYes.Get())
        yes->onClick.Subscribe([self] {
            if (UIADSalesmanPopup* popup = self.Get())
                popup->OpenAD();
        });
}

void UIADSalesmanPopup::Open(const std::string& salesmanName, const Managed::Identity& rewardIdentity,
                             float rewardScale, std::int64_t maxRewardAmount, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    ++_session;
    _waitingForAdvert = false;
    AppDataManager* data = AppDataManager::Instance();
    const std::int64_t exp = data != nullptr && data->Storages() != nullptr ? data->Storages()->User().Exp() : 0;
    // Fixed once per opening: experience gained while the popup is up does not change what is
    // paid.
    _reward = Managed::Item(rewardIdentity, RewardAmount(exp, rewardScale, maxRewardAmount));

    if (engine::Text* name = txtSalesmanName.Get())
        name->SetText(salesmanName);
    const ManagedTableUnit* row = data != nullptr ? data->GetManagedTableUnit(_reward.code, _reward.id) : nullptr;
    const std::string rewardName = row != nullptr ? row->localName.GetLocalizedString() : std::string();
    if (engine::Text* comment = txtComment.Get())
        comment->SetText(engine::Format(localComment.GetLocalizedString(), "\n", rewardName, _reward.amount));
    if (UIManagedItem* item = uiReward.Get())
        item->SetItem(_reward);
    // Nothing to trade an advert for.
    if (engine::Button* yes = btnYes.Get())
        yes->SetInteractable(_reward.amount > 0);
}

void UIADSalesmanPopup::Close() {
    Close(false);
}

void UIADSalesmanPopup::Close(bool isOpenAD) {
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    _waitingForAdvert = false;
    // Set before the base class closes the panel, so the outcome and the reward are in place by
    // then.
    _results = Results{isOpenAD, _reward};
    UIPanel::Close();
}

void UIADSalesmanPopup::OpenAD() {
    // One advert at a time; a declined one may be tried again.
    if (!isActiveAndEnabled() || IsOnMoving() || UIAdVisitorCalls::IsAdvertPlaying() || _reward.amount <= 0)
        return;
    RewardedAdHandler* ads = RewardedAdHandler::Instance();
    if (ads == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no advert handler", ClassName, "OpenAD"));
        return;
    }
    // Raised before the call, so a callback that runs at once already finds it set and can close
    // the popup.
    _waitingForAdvert = true;
    engine::Handle<UIADSalesmanPopup> self(this);
    const int session = _session;
    const Managed::Item reward = _reward;
    ads->TryShowSkipableRewardedAd(false, "", [self, session, reward](bool isSuccess) {
        if (!isSuccess)
            return;
        if (UIADSalesmanPopup* popup = self.Get())
            popup->OnAdvert(session, reward);
        else
            PayOut(reward);
    });
}

// An advert started in session 3 may end after the popup was closed and opened again as session 4:
// the reward is still paid, but 3 differs from 4, so the new offer stays open.
void UIADSalesmanPopup::OnAdvert(int session, const Managed::Item& reward) {
    PayOut(reward);
    if (session == _session && _waitingForAdvert)
        Close(true);
}

void UIADSalesmanPopup::PayOut(const Managed::Item& reward) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return;
    // A refusal ends here with a log entry: no reward popup opens and nothing is saved.
    if (!data->CollectManagedItem(reward, Managed::CollectHow::ADSalesman)) {
        engine::Log::Error(engine::Format("{0}::{1}: the reward was refused ({2} {3} x{4})", ClassName, "PayOut",
                                          static_cast<int>(reward.code), reward.id, reward.amount));
        return;
    }
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenRewardPopup(std::vector<Managed::Item>{reward}, {});
    data->Save(false);
}
