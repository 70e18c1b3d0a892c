#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Domain/PlazaShop.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

class UIManagedItem;

// The confirmation of one plaza trade: what changes hands and for how much; its trade button carries the trade out
// through the plaza shop handler, tells the shown shop to redraw, and closes.
class UIPlazaShopConfirmPopup : public Vantor::UI::UIPanel {
public:
    // Raised after every trade, carried out or refused.
    static inline engine::Event<> RefreshCellsAction;

    // Authored.
    engine::Handle<engine::Text> title;
    engine::Handle<UIManagedItem> product;
    engine::Handle<UIManagedItem> price;
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Button> button;
    Vantor::Localization::LocalizationData localTitleBuy;
    Vantor::Localization::LocalizationData localTitleSell;
    Vantor::Localization::LocalizationData localBuy;
    Vantor::Localization::LocalizationData localSell;
    Vantor::Localization::LocalizationData localCompleteTrade;

    void Awake() override;
    void OnDestroy() override;

    void Open(int id, PlazaShop::Category category, CloseCallback cbClose);
    void OnClickPriceBtn();

private:
    using Vantor::UI::UIPanel::Open;

    PlazaShop::Category _currentCategory = PlazaShop::Category::None;
    int _id = 0;
    engine::EventToken _clickToken = 0;
};
