/*
 * Both buttons run one handler with a different flag, which is passed on to the review request
 * opened through PlayUIManager. The poll stays open meanwhile and decides whether to close from
 * the result given to its callback.
 */
#include "game/ui/account/UIOpinionPollPopup.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/account/UIRequestReviewPopup.h"

void UIOpinionPollPopup::Awake() {
    UIPanel::Awake();
    engine::Handle<UIOpinionPollPopup> self(this);
    auto bind = [&](const engine::Handle<engine::Button>& button, bool isPositive) {
        if (engine::Button* b = button.Get())
            b->onClick.Subscribe([self, isPositive] {
                if (UIOpinionPollPopup* popup = self.Get())
                    popup->OnClickAnswer(isPositive);
            });
    };
    bind(btnNo, false);
    bind(btnYes, true);
}

void UIOpinionPollPopup::OnClickAnswer(bool isPositive) {
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr)
        return;
    engine::Handle<UIOpinionPollPopup> self(this);
    hub->OpenRequestReviewPopup(isPositive, [self](const std::any& results) {
        // The pointer form of any_cast yields null instead of throwing when the result is empty or
        // of another type, and the poll then stays open.
        const auto* review = std::any_cast<UIRequestReviewPopup::Results>(&results);
        if (review != nullptr && review->isOpenReview)
            if (UIOpinionPollPopup* popup = self.Get())
                popup->Close();
    });
}
