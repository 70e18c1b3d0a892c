#pragma once

#include "game/tables/PlazaShopTableItemUnit.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/Domain/PlazaShop.h"

#include <memory>

class UIManagedItem;

// One offer of the plaza shop: what is traded and the offer's price, dark with a mark while it cannot be traded
// (sold out, or the player cannot take or give it). A tap checks that the player can pay or has the goods and opens
// the trade's confirmation.
class UIPlazaShopCell : public engine::Component {
public:
    // Authored.
    engine::Handle<UIManagedItem> product;
    engine::Handle<UIManagedItem> price;
    engine::Handle<engine::Button> button;
    // The two marks are children of the dark overlay, so they go with it.
    engine::Handle<engine::GameObject> disableImage;
    engine::Handle<engine::GameObject> soldOutIcon;
    engine::Handle<engine::GameObject> UnablePurchaseIcon;

    void Awake() override;
    void OnDestroy() override;

    void SetData(PlazaShop::Category category, std::shared_ptr<const PlazaShopTableItemUnit> tbUnit);
    void OnClickPriceBtn();

    const std::shared_ptr<const PlazaShopTableItemUnit>& Row() const { return tbUnit; }
    PlazaShop::Error State() const { return _state; }

private:
    std::shared_ptr<const PlazaShopTableItemUnit> tbUnit;
    PlazaShop::Category currentCategory = PlazaShop::Category::None;
    PlazaShop::Error _state = PlazaShop::Error::None;
    engine::EventToken _clickToken = 0;
};
