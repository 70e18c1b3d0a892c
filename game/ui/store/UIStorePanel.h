#pragma once

#include "game/ui/UIStoreConfirmPopupTypes.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/ui/Toggle.h"
#include "vantor/Domain/Store.h"
#include "vantor/Managed/CurrencyCode.h"
#include "vantor/UI/UIPanel.h"

#include <cstdint>
#include <string_view>
#include <vector>

class UIReactedItem;
class UIStoreView;

// The store: the player's four currencies on top, a tab per category (packages, currency, game items) and the
// category's list, rebuilt when shown, on a tab change and every `refreshInterval` seconds while shown, so that
// limits, periods and seasons open and close in the lists. Purchases go to the purchase flow; the panel only shows.
class UIStorePanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIStorePanel";

    struct CategoryData {
        Store::Category category = Store::Category::None;
        engine::Handle<engine::Toggle> uiToggle;
    };

    // Authored.
    engine::Handle<UIStoreView> view;
    // Package, Currency, Game: indexed by the category less one.
    std::vector<CategoryData> categories;
    engine::Handle<UIReactedItem> currencyUICoin;
    engine::Handle<UIReactedItem> currencyUIGem;
    engine::Handle<UIReactedItem> currencyUIAcorn;
    engine::Handle<UIReactedItem> currencyUIShell;
    int refreshInterval = 60;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Preload() override;
    void Open(Store::Category category, CloseCallback cbClose);
    void OnToggleValueChanged(int id, bool isOn);
    void OnUpdateCurrency(Managed::CurrencyCode currencyCode, std::int64_t total, std::int64_t amount);

    Store::Category CurrentCategory() const { return _category; }
    // Refresh passes since the panel was made.
    int RefreshPasses() const { return _passes; }

private:
    using Vantor::UI::UIPanel::Open;

    void StartRefresh(int interval);
    void StopRefresh();
    engine::Routine RefreshRoutine(int interval);

    Store::Category _category = Store::Category::None;
    bool isManualRefresh = false;
    engine::RoutineHandle _refresh;
    engine::EventToken _currencyToken = 0;
    std::vector<engine::EventToken> _toggleTokens;
    int _passes = 0;
};
