/*
 * Two gates turn a player's wish into a reward by way of a skip-advert ticket or a rewarded
 * advert, and the ticket is tried first. The plain gate answers its callback directly, while the
 * confirmed one goes through SpendTicketOrShowAdvert and ends in ShowRewardedAd, which also raises
 * the quest event. The total of watched adverts grows in ShowAdvert alone, so a ticket counts for
 * the quest but not for that total.
 */
#include "game/scenes/RewardedAdHandler.h"

#include "game/scenes/QuestManager.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/tables/TableContainer.h"
#include "services/PublisherSdk.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <utility>

void RewardedAdHandler::ShowAdvert(std::function<void()> onRewarded) {
    Services::PublisherSdk::Get().ShowRewardedVideo([onRewarded = std::move(onRewarded)] {
        if (onRewarded)
            onRewarded();
        // The reward runs first and the save last, so the save comes after whatever the reward
        // changed. With a stored total of 4, one rewarded view leaves 5; a null onRewarded still
        // counts.
        engine::PlayerPrefs::SetInt(ShowAdsCountKey, engine::PlayerPrefs::GetInt(ShowAdsCountKey) + 1);
        if (AppDataManager* data = AppDataManager::Instance())
            data->Save(false);
    });
}

bool RewardedAdHandler::HasSkipAdsTicket() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return false;
    auto [ticket, amount] = data->GetConsumablesData(Managed::ConsumablesCode::SkipAds);
    return ticket != nullptr && amount > 0;
}

bool RewardedAdHandler::TrySpendSkipAdsTicket() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return false;
    auto [ticket, amount] = data->GetConsumablesData(Managed::ConsumablesCode::SkipAds);
    if (ticket == nullptr || amount <= 0)
        return false;
    // The consume call's own result is the answer, so a refusal there reads as no ticket and the
    // caller falls back to the advert.
    return data->ConsumeManagedItem(ticket->code, ticket->id, 1, Managed::ConsumeWhere::None);
}

void RewardedAdHandler::TryShowSkipableRewardedAd(bool, const std::string&, ResultCallback cbResult) {
    if (TrySpendSkipAdsTicket()) {
        // A spent ticket answers within this call, while an advert answers when its video is
        // rewarded. No quest event is raised on either path.
        if (cbResult)
            cbResult(true);
        return;
    }
    ShowAdvert([cbResult = std::move(cbResult)] {
        if (cbResult)
            cbResult(true);
    });
}

void RewardedAdHandler::TryShowRewardedAd(bool openConfirmPopup, const std::string& popupComment,
                                          ResultCallback cbResult) {
    if (!openConfirmPopup) {
        SpendTicketOrShowAdvert(std::move(cbResult));
        return;
    }
    IPlayUIManager* ui = IPlayUIManager::Instance();
    if (ui == nullptr) {
        engine::Log::Error("RewardedAdHandler::TryShowRewardedAd: no play interface");
        if (cbResult)
            cbResult(false);
        return;
    }
    std::string text = popupComment;
    std::string title;
    if (AppDataManager* data = AppDataManager::Instance(); data != nullptr && data->Tables() != nullptr) {
        if (text.empty())
            text = data->Tables()->LocalData().AdShowDefault();
        title = data->Tables()->LocalData().AdShowTitle();
    }
    engine::Handle<RewardedAdHandler> self(this);
    ui->OpenConfirm(text, title, "", "", [self, cbResult = std::move(cbResult)](const std::any& results) mutable {
        // The pointer form of any_cast gives null for another type instead of throwing, which is
        // how a foreign result is told from a declined one.
        const auto* confirm = std::any_cast<Vantor::UI::UIConfirmPanel::Results>(&results);
        if (confirm == nullptr) {
            if (cbResult)
                cbResult(false);
            return;
        }
        if (!confirm->isConfirm || self.Get() == nullptr)
            return;
        // The lambda is mutable because the callback is moved out of it here, so it can serve one
        // confirmation only.
        self->SpendTicketOrShowAdvert(std::move(cbResult));
    });
}

void RewardedAdHandler::SpendTicketOrShowAdvert(ResultCallback cbResult) {
    if (TrySpendSkipAdsTicket()) {
        // The ticket goes through the same reward step as a watched advert, so the quest event is
        // raised for it too.
        ShowRewardedAd(std::move(cbResult));
        return;
    }
    // The advert may end after the scene changed: the reward step then has no handler to run on, but the counters
    // in the preferences still see the view.
    engine::Handle<RewardedAdHandler> self(this);
    ShowAdvert([self, cbResult = std::move(cbResult)]() mutable {
        if (RewardedAdHandler* handler = self.Get())
            handler->ShowRewardedAd(std::move(cbResult));
        else if (cbResult)
            cbResult(true);
    });
}

void RewardedAdHandler::ShowRewardedAd(ResultCallback cbResult) {
    if (cbResult)
        cbResult(true);
    // Each reward handed out counts for the advert-watching quest.
    QuestManager::ShowRewardedAd();
}
