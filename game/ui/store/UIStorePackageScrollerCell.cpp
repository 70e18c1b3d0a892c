#include "game/ui/store/UIStorePackageScrollerCell.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/store/UIStorePriceButton.h"
#include "game/ui/store/UIStoreScrollerCell.h"

void UIStorePackageScrollerCell::Awake() {

    if (UIStorePriceButton* price = priceButton.Get())
        _clickToken = price->onClick.Subscribe([this] { OnClick(); });
}

void UIStorePackageScrollerCell::OnDestroy() {
    if (UIStorePriceButton* price = priceButton.Get())
        price->onClick.Unsubscribe(_clickToken);
}

void UIStorePackageScrollerCell::SetData(const UIStorePackageScrollerData& data) {
    const std::shared_ptr<const StoreTableItemUnit>& row = data.tbUnit;
    if (row == nullptr)
        return;
    _row = row;
    id = row->id;
    isPurchasable = UIStoreScrollerCell::DrawLock(id, lockBlackImage);
    if (engine::Text* title = titleText.Get())
        title->SetText(row->localTitle.IsEmpty() ? std::string() : row->localTitle.GetLocalizedString());
    if (engine::Text* description = descriptionText.Get())
        description->SetText(row->localDescription.IsEmpty() ? std::string()
                                                             : row->localDescription.GetLocalizedString());
    UIStoreScrollerCell::DrawLimits(*row, limitRemainText.Get(), limitPeriodText.Get(), localRemain, localDaily,
                                    localPeriod);
    for (const engine::Handle<UIManagedItem>& widget : managedItems)
        if (UIManagedItem* item = widget.Get())
            item->gameObject().SetActive(false);
    const auto& items = row->bundle.items;
    for (std::size_t i = 0; i < items.size() && i < managedItems.size(); ++i)
        if (UIManagedItem* item = managedItems[i].Get()) {
            item->gameObject().SetActive(true);
            item->SetItem(items[i]);
        }
    UIStoreScrollerCell::DrawLabel(*row, labelImage.Get());
    if (UIStorePriceButton* price = priceButton.Get()) {
        price->SetPrice(row);
        price->SetInteractable(true);
    }
}

void UIStorePackageScrollerCell::OnClick() {
    UIStoreScrollerCell::Purchase(id, isPurchasable);
}
