#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "vantor/Framework/Singleton.h"

#include <functional>
#include <string>
#include <string_view>

// The advert gates the play scene's features go through (advert visitors, the plaza shop's refresh, delivery rows,
// the advert reward panel, gift mail, collection rewards). A skip-advert ticket stands in for an advert where a gate
// allows it; a gate answers only its successes, as the publisher's SDK never answers a video that was not rewarded.
// It keeps no state of its own: the counters are in the preferences and the tickets in the player's storage.
class RewardedAdHandler : public Vantor::Framework::Singleton<RewardedAdHandler> {
public:
    using ResultCallback = std::function<void(bool)>;

    static constexpr std::string_view ClassName = "RewardedAdHandler";
    // Rewarded adverts watched in total; the pass rows unlock against it.
    static constexpr std::string_view ShowAdsCountKey = "OrbelShowAdsCount";

    // Plays one rewarded advert through the SDK. Only a rewarded view runs onRewarded, then adds one to the total
    // count and saves; no advert or a declined one runs nothing.
    static void ShowAdvert(std::function<void()> onRewarded);
    // Spends one skip-advert ticket when the player holds one; false (and nothing spent) otherwise.
    static bool TrySpendSkipAdsTicket();
    static bool HasSkipAdsTicket();

    // A ticket when held, else an advert; cbResult(true) on success only. Both arguments are unused.
    void TryShowSkipableRewardedAd(bool openConfirmPopup, const std::string& popupComment, ResultCallback cbResult);
    // Asks first (popupComment, or the default text when empty); a confirmed ask spends a ticket or shows an advert
    // and then gives the reward. Without the ask it goes straight to the ticket or the advert: it never rewards for
    // nothing. A result that is not the confirmation's record answers false; a declined ask answers nothing.
    void TryShowRewardedAd(bool openConfirmPopup, const std::string& popupComment, ResultCallback cbResult);
    // The reward step: cbResult(true), then the quest advert event.
    void ShowRewardedAd(ResultCallback cbResult);

private:
    void SpendTicketOrShowAdvert(ResultCallback cbResult);
};
