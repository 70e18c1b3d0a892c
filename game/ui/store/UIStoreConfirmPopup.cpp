/*
 * Fills a purchase confirmation from a store id and turns the player's button press into a yes or
 * no. Open runs the base panel's opening and then SetData; both click handlers end in Close(bool),
 * which records the answer and closes the panel. Awake keeps its subscriptions as tokens so that
 * OnDestroy can undo them.
 */
#include "game/ui/store/UIStoreConfirmPopup.h"

#include "game/ui/store/UIStorePriceButton.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

void UIStoreConfirmPopup::Awake() {
    UIPanel::Awake();
    if (UIStorePriceButton* price = btnPrice.Get())
        _okToken = price->onClick.Subscribe([this] { OnClickOK(); });
    // A missing button still gets a token of 0, which keeps _cancelTokens[i] paired with
    // btnCancels[i] for OnDestroy.
    for (const engine::Handle<engine::Button>& cancel : btnCancels)
        _cancelTokens.push_back(cancel.Get() != nullptr ? cancel->onClick.Subscribe([this] { OnClickCancel(); }) : 0);
}

void UIStoreConfirmPopup::OnDestroy() {
    if (UIStorePriceButton* price = btnPrice.Get())
        price->onClick.Unsubscribe(_okToken);
    // The second bound covers a token list shorter than the button list, as when Awake has not
    // run.
    for (std::size_t i = 0; i < btnCancels.size() && i < _cancelTokens.size(); ++i)
        if (engine::Button* cancel = btnCancels[i].Get())
            cancel->onClick.Unsubscribe(_cancelTokens[i]);
    UIPanel::OnDestroy();
}

void UIStoreConfirmPopup::Open(int storeProductId, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    SetData(storeProductId);
}

void UIStoreConfirmPopup::SetData(int storeProductId) {
    AppDataManager* app = AppDataManager::Instance();
    std::shared_ptr<StoreItem> item =
        app != nullptr && app->Tables() != nullptr ? app->Tables()->Store().GetItemWithID(storeProductId) : nullptr;
    if (item == nullptr || item->TableUnit() == nullptr)
        return;
    const StoreTableItemUnit& row = *item->TableUnit();
    if (engine::Image* image = icon.Get())
        image->SetSprite(row.icon);
    // An empty localised title writes an empty string, so the name of an earlier product does not
    // remain.
    if (engine::Text* name = nameText.Get())
        name->SetText(row.localTitle.IsEmpty() ? std::string() : row.localTitle.GetLocalizedString());
    if (engine::Text* description = descriptionText.Get())
        description->SetText(row.localDescription.IsEmpty() ? std::string()
                                                            : row.localDescription.GetLocalizedString());
    if (UIStorePriceButton* price = btnPrice.Get())
        price->SetPrice(item->TableUnit());
}

void UIStoreConfirmPopup::Close(bool isOK) {
    // The answer is stored before the base closes, so code run by that close already finds it in
    // _results.
    _results = Results{isOK};
    UIPanel::Close();
}

void UIStoreConfirmPopup::OnClickOK() {
    Close(true);
}

void UIStoreConfirmPopup::OnClickCancel() {
    Close(false);
}
