#pragma once

#include "game/tables/StoreTableItemUnit.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

class UIManagedItem;

// The price of a store row on its button, by how the row is paid: the free text, nothing for a platform purchase,
// the game item it costs, or the advert mark (with the two-view counter for the row that needs two adverts). A tap
// is reported through onClick; the card or cell decides what it does.
class UIStorePriceButton : public engine::Component {
public:
    using OnClickEvent = engine::Event<>;

    // The row whose advert counter is drawn on the button.
    static constexpr int TwoViewsItemID = 2;

    // Authored.
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> txtInAppPrice;
    engine::Handle<UIManagedItem> uiManagedItem;
    engine::Handle<engine::Image> adsIcon;
    // Optional.
    engine::Handle<engine::Text> txtAds;
    OnClickEvent onClick;

    void Awake() override;
    void OnDestroy() override;

    void SetPrice(std::shared_ptr<const StoreTableItemUnit> tbStoreItem);
    bool Interactable() const;
    void SetInteractable(bool interactable);
    void OnClickButton();

    const std::shared_ptr<const StoreTableItemUnit>& Row() const { return _tbStoreItem; }

private:
    // Only the last button that drew the two-view row follows its advert count.
    static void ListenToAdverts(UIStorePriceButton* button);

    std::shared_ptr<const StoreTableItemUnit> _tbStoreItem;
    engine::EventToken _clickToken = 0;
    static inline engine::EventToken _adsToken = 0;
    static inline UIStorePriceButton* _adsListener = nullptr;
};
