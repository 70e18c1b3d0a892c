/*
 * Draws one package row on a recycled card and passes a press of its price button to the shared
 * purchase code. SetData may run many times on one card, so it has to overwrite or hide what the
 * previous row left, the background included. That background comes from the row's card template,
 * read by TemplateBackground off a throwaway card and cached for all cards, or else from the
 * card's own saved look.
 */
#include "game/ui/store/UIStorePackageScrollerCell.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/store/UIStorePriceButton.h"
#include "game/ui/store/UIStoreScrollerCell.h"

#include "engine/assets/ObjectTemplates.h"

#include <map>

std::optional<UIStorePackageScrollerCell::Background>
UIStorePackageScrollerCell::TemplateBackground(const std::string& key) {
    // Only what was read is kept: a template whose builder is not registered yet is tried again later.
    static std::map<std::string, Background, std::less<>> read;
    if (key.empty())
        return std::nullopt;
    if (const auto found = read.find(key); found != read.end())
        return found->second;
    const std::optional<engine::ObjectTemplate> objectTemplate = engine::ObjectTemplates::FromCatalogue(key);
    if (!objectTemplate)
        return std::nullopt;
    // Built under a hidden holder, read, and gone again at once.
    engine::GameObject* holder = engine::GameObject::Create("PackageTemplate");
    holder->SetActive(false);
    std::optional<Background> background;
    if (engine::GameObject* built = engine::ObjectTemplates::Instantiate(*objectTemplate, holder))
        if (const auto* card = built->GetComponent<UIStorePackageScrollerCell>())
            if (const engine::Image* image = card->backgroundImage.Get())
                background = read.emplace(key, Background{image->color(), image->sprite()}).first->second;
    engine::Object::DestroyImmediate(holder);
    return background;
}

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
    // A null row leaves the card as it was, with the previous row's id and texts.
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
    // Hidden first because the card is reused: after a bundle of 5, a bundle of 2 would otherwise
    // still show three old items.
    for (const engine::Handle<UIManagedItem>& widget : managedItems)
        if (UIManagedItem* item = widget.Get())
            item->gameObject().SetActive(false);
    const auto& items = row->bundle.items;
    // The shorter of the two sets the count: 7 items on a card with 5 widgets show the first 5.
    for (std::size_t i = 0; i < items.size() && i < managedItems.size(); ++i)
        if (UIManagedItem* item = managedItems[i].Get()) {
            item->gameObject().SetActive(true);
            item->SetItem(items[i]);
        }
    if (engine::Image* background = backgroundImage.Get()) {
        // Saved at the first drawing, before a template can change the image. Saved later, it
        // could hold another row's template and pass it off as the card's own.
        if (!_ownBackground)
            _ownBackground = Background{background->color(), background->sprite()};
        const Background shown = TemplateBackground(row->packageTemplate).value_or(*_ownBackground);
        background->SetColor(shown.color);
        background->SetSprite(shown.sprite);
    }
    UIStoreScrollerCell::DrawLabel(*row, labelImage.Get());
    if (UIStorePriceButton* price = priceButton.Get()) {
        price->SetPrice(row);
        // The button stays pressable on a locked card too; OnClick hands isPurchasable on, so
        // Purchase learns of the lock.
        price->SetInteractable(true);
    }
}

void UIStorePackageScrollerCell::OnClick() {
    UIStoreScrollerCell::Purchase(id, isPurchasable);
}
