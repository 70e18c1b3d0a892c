#pragma once

#include "game/ui/store/UIStorePackageScrollerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <optional>
#include <string>
#include <vector>

class UIManagedItem;
class UIStorePriceButton;

// A package card: title, description, the bundle's items, limit texts, label and price, darkened while it cannot
// be bought.
class UIStorePackageScrollerCell : public engine::RecyclingCellView {
public:
    // Authored.
    int id = 0;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> labelImage;
    std::vector<engine::Handle<UIManagedItem>> managedItems;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Text> limitPeriodText;
    engine::Handle<engine::Text> limitRemainText;
    engine::Handle<UIStorePriceButton> priceButton;
    std::vector<engine::Handle<engine::GameObject>> lockBlackImage;
    Vantor::Localization::LocalizationData localRemain;
    Vantor::Localization::LocalizationData localDaily;
    Vantor::Localization::LocalizationData localPeriod;

    void Awake() override;
    void OnDestroy() override;

    void SetData(const UIStorePackageScrollerData& data);
    void OnClick();
    bool IsPurchasable() const { return isPurchasable; }
    const std::shared_ptr<const StoreTableItemUnit>& Row() const { return _row; }

    // The colour and sprite of a card's background.
    struct Background {
        engine::Color color;
        std::string sprite;
        bool operator==(const Background&) const = default;
    };
    // The background that the card template of `key` gives its card, read once from a card built of it; none for
    // an empty key or one that makes no package card.
    static std::optional<Background> TemplateBackground(const std::string& key);

private:
    std::shared_ptr<const StoreTableItemUnit> _row;
    bool isPurchasable = false;
    // This card's own background, shown for a row without a card template.
    std::optional<Background> _ownBackground;
    engine::EventToken _clickToken = 0;
};
