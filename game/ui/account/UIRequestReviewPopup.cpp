/*
 * Shows the comment and picture that match the answer given to Open, then reports in `_results`
 * whether the review was chosen. Both buttons end in Close(bool), which sets that result before
 * the panel closes.
 */
#include "game/ui/account/UIRequestReviewPopup.h"

#include "engine/web/UrlOpener.h"

#include <string>

void UIRequestReviewPopup::Awake() {
    UIPanel::Awake();
    engine::Handle<UIRequestReviewPopup> self(this);
    if (engine::Button* no = btnNo.Get())
        no->onClick.Subscribe([self] {
            if (UIRequestReviewPopup* popup = self.Get())
                popup->Close();
        });
    if (engine::Button* yes = btnYes.Get())
        yes->onClick.Subscribe([self] {
            if (UIRequestReviewPopup* popup = self.Get())
                popup->OpenReview();
        });
}

void UIRequestReviewPopup::Open(bool isPositive, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    _isPositive = isPositive;
    if (engine::GameObject* image = positiveData.goImage.Get())
        image->SetActive(isPositive);
    // Both pictures are set on each opening, because the previous one may have left the other
    // visible.
    if (engine::GameObject* image = negativeData.goImage.Get())
        image->SetActive(!isPositive);
    if (engine::Text* comment = txtComment.Get())
        comment->SetText((isPositive ? positiveData : negativeData).localComment.GetLocalizedString());
}

void UIRequestReviewPopup::Close() {
    Close(false);
}

void UIRequestReviewPopup::Close(bool isOpenReview) {
    // A press while the popup is still moving is dropped, so a second click cannot replace the
    // result already chosen.
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    // Must be written before the base class closes the panel, so the answer is already in place
    // when the popup ends.
    _results = Results{isOpenReview};
    UIPanel::Close();
}

void UIRequestReviewPopup::OpenReview() {
    // The opener takes web addresses only, so the store's own scheme is refused and logged there.
    if (_isPositive)
        engine::UrlOpener::Open(std::string(StoreLinkPrefix) + std::string(ApplicationIdentifier));
    Close(true);
}
