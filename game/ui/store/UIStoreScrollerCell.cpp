/*
 * Draws one store item and starts its purchase on a tap. SetItem works out the lock and keeps the
 * answer in isPurchasable, and OnClickBtn passes that to Purchase, so a tap goes by the state at
 * the last draw. The static helpers take the row and widgets as arguments and touch no cell
 * fields, which lets other views share them.
 */
#include "game/ui/store/UIStoreScrollerCell.h"

#include "game/ui/store/UIStoreLimitText.h"
#include "game/ui/store/UIStorePriceButton.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/tables/TableContainer.h"
#include "game/ui/PlayUIManager.h"

void UIStoreScrollerCell::Awake() {
    if (UIStorePriceButton* price = uiPrice.Get())
        _clickToken = price->onClick.Subscribe([this] { OnClickBtn(); });
}

void UIStoreScrollerCell::OnDestroy() {
    if (UIStorePriceButton* price = uiPrice.Get())
        price->onClick.Unsubscribe(_clickToken);
}

bool UIStoreScrollerCell::DrawLock(int id, const std::vector<engine::Handle<engine::GameObject>>& lockImages) {
    AppDataManager* data = AppDataManager::Instance();
    std::shared_ptr<StoreItem> item =
        data != nullptr && data->Tables() != nullptr ? data->Tables()->Store().GetItemWithID(id) : nullptr;
    // An item that is missing, or tables that are not there yet, count as locked: the result is
    // false and the lock images are shown.
    const bool purchasable = item != nullptr && item->IsDisplayable() && !item->IsSoldout();
    for (const engine::Handle<engine::GameObject>& lock : lockImages)
        if (engine::GameObject* image = lock.Get())
            image->SetActive(!purchasable);
    return purchasable;
}

void UIStoreScrollerCell::DrawLimits(const StoreTableItemUnit& row, engine::Text* remainText, engine::Text* periodText,
                                     const Vantor::Localization::LocalizationData& remain,
                                     const Vantor::Localization::LocalizationData& daily,
                                     const Vantor::Localization::LocalizationData& period) {
    if (remainText != nullptr)
        remainText->SetText(UIStoreLimitText::Remain(row, remain.GetLocalizedString(), daily.GetLocalizedString()));
    if (periodText != nullptr)
        periodText->SetText(UIStoreLimitText::Period(row, period.GetLocalizedString()));
}

void UIStoreScrollerCell::DrawLabel(const StoreTableItemUnit& row, engine::Image* label) {
    if (label == nullptr)
        return;
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr)
        return;
    const auto [shown, sprite] = data->Tables()->Store().GetLabelSprite(row.label);
    // The sprite is set only when the row has a label to show. Without tables the method has
    // already returned and the label stays as it was.
    label->gameObject().SetActive(shown);
    if (shown)
        label->SetSprite(sprite);
}

void UIStoreScrollerCell::Purchase(int id, bool purchasable) {
    if (purchasable) {
        if (PurchaseHandler* purchase = PurchaseHandler::Instance())
            purchase->ProcessPurchase(id);
        return;
    }
    AppDataManager* data = AppDataManager::Instance();
    PlayUIManager* ui = PlayUIManager::Instance();
    // The notice text comes from the tables, so without them, or without the play UI, a locked
    // item answers with nothing.
    if (ui != nullptr && data != nullptr && data->Tables() != nullptr)
        ui->OpenNotification(data->Tables()->LocalData().NotAvailablePurchase(), "", "", nullptr);
}

void UIStoreScrollerCell::SetItem(std::shared_ptr<const StoreTableItemUnit> tbUnit) {
    _tbUnit = std::move(tbUnit);
    // A null row leaves the old drawing in place, but taps do nothing because OnClickBtn checks
    // the row.
    if (_tbUnit == nullptr)
        return;
    _categoryCode = _tbUnit->category;
    isPurchasable = DrawLock(_tbUnit->id, lockBlackImage);
    DrawLimits(*_tbUnit, limitRemainText.Get(), limitPeriodText.Get(), localRemain, localDaily, localPeriod);
    DrawLabel(*_tbUnit, labelImage.Get());
    if (engine::Image* image = icon.Get())
        image->SetSprite(_tbUnit->icon);
    if (UIStorePriceButton* price = uiPrice.Get()) {
        // The price is set first because SetInteractable chooses what to tint from the row stored
        // by SetPrice. The button stays active for a locked item too, so that a tap can reach
        // Purchase and bring up the notice.
        price->SetPrice(_tbUnit);
        price->SetInteractable(true);
    }
    // An empty title clears the text, so a reused cell does not keep the name of its previous
    // item.
    if (engine::Text* name = itemName.Get())
        name->SetText(_tbUnit->localTitle.IsEmpty() ? std::string() : _tbUnit->localTitle.GetLocalizedString());
}

void UIStoreScrollerCell::OnClickBtn() {
    if (_tbUnit != nullptr)
        Purchase(_tbUnit->id, isPurchasable);
}
