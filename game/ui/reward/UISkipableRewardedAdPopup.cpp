/*
 * Turns a click on one of two buttons into a single stored result. Open gives the callback to the
 * base panel, then fills in the ticket and the question. Both buttons end in Close(Result), which
 * records the choice before the base panel closes, and the plain Close takes the same path with
 * None.
 */
#include "game/ui/reward/UISkipableRewardedAdPopup.h"

#include "game/data/AppDataManager.h"
#include "game/tables/ConsumablesTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/ui/UIManagedItem.h"

void UISkipableRewardedAdPopup::Awake() {
    UIPanel::Awake();
    // The click handlers hold a handle instead of `this` and look the popup up at each click, so a
    // click after it is gone does nothing.
    engine::Handle<UISkipableRewardedAdPopup> self(this);
    if (engine::Button* button = btnShowAd.Get())
        button->onClick.Subscribe([self] {
            if (UISkipableRewardedAdPopup* popup = self.Get())
                popup->Close(Result::ShowAd);
        });
    if (engine::Button* button = btnSkipAd.Get())
        button->onClick.Subscribe([self] {
            if (UISkipableRewardedAdPopup* popup = self.Get())
                popup->Close(Result::SkipAd);
        });
}

void UISkipableRewardedAdPopup::Open(const ConsumablesTableUnit& tbTicketUnit, std::int64_t amount,
                                     CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    if (UIManagedItem* item = uiItem.Get())
        item->SetItem(tbTicketUnit.code, tbTicketUnit.id, amount);
    AppDataManager* data = AppDataManager::Instance();
    if (engine::Text* text = txtNotification.Get(); text != nullptr && data != nullptr)
        text->SetText(data->Tables()->LocalData().AskItemUse(tbTicketUnit.localName.GetLocalizedString(), amount));
}

void UISkipableRewardedAdPopup::Close() {
    Close(Result::None);
}

void UISkipableRewardedAdPopup::Close(Result result) {
    // A popup that is hidden or still moving ignores the call, so a second click during the move
    // can't replace the result already stored.
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    _results = Results{result};
    UIPanel::Close();
}
