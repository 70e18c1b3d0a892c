/*
 * Runs the store panel: the currency counters, the category tabs and a repeating refresh of the
 * view. Preload hooks up the tabs and must run before Open for them to react to it. Enabling the
 * panel or switching a tab on stops the running routine and starts a new one, so one refresh loop
 * runs at a time. A pass reads _category and isManualRefresh, so the tab handler sets both before
 * it restarts the loop.
 */
#include "game/ui/store/UIStorePanel.h"

#include "game/ui/UIReactedItem.h"
#include "game/ui/store/UIStoreView.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "vantor/Sound/MusicBox.h"

namespace {

struct Counter {
    Managed::CurrencyCode code;
    engine::Handle<UIReactedItem> UIStorePanel::*widget;
};

// Ties a currency to its widget through a member pointer; Open and OnUpdateCurrency both walk this
// table. A further currency needs a line here and a widget field in the class.
constexpr Counter kCounters[] = {
    {Managed::CurrencyCode::Coin, &UIStorePanel::currencyUICoin},
    {Managed::CurrencyCode::Gem, &UIStorePanel::currencyUIGem},
    {Managed::CurrencyCode::Acorn, &UIStorePanel::currencyUIAcorn},
    {Managed::CurrencyCode::Shell, &UIStorePanel::currencyUIShell},
};

} // namespace

void UIStorePanel::OnEnable() {
    _currencyToken = CurrencyStorage::OnUpdateCurrency.Subscribe(
        [this](Managed::CurrencyCode code, std::int64_t total, std::int64_t amount) {
            OnUpdateCurrency(code, total, amount);
        });
    StopRefresh();
    StartRefresh(refreshInterval);
}

void UIStorePanel::OnDisable() {
    CurrencyStorage::OnUpdateCurrency.Unsubscribe(_currencyToken);
    _currencyToken = 0;
    StopRefresh();
}

void UIStorePanel::OnDestroy() {
    for (std::size_t i = 0; i < categories.size() && i < _toggleTokens.size(); ++i)
        if (engine::Toggle* toggle = categories[i].uiToggle.Get())
            toggle->onValueChanged.Unsubscribe(_toggleTokens[i]);
    UIPanel::OnDestroy();
}

void UIStorePanel::Preload() {
    UIPanel::Preload();
    if (UIStoreView* content = view.Get())
        content->Preload();
    _toggleTokens.clear();
    for (const CategoryData& tab : categories) {
        engine::Toggle* toggle = tab.uiToggle.Get();
        if (toggle == nullptr) {
            // The placeholder keeps token i with category i, which is how OnDestroy pairs them:
            // with tab 1 missing, tab 2's token must still sit at index 2.
            _toggleTokens.push_back(0);
            continue;
        }
        // Switched off without an event, so that preloading starts no refresh.
        toggle->SetIsOnWithoutNotify(false);
        const int id = static_cast<int>(tab.category);
        _toggleTokens.push_back(
            toggle->onValueChanged.Subscribe([this, id](bool isOn) { OnToggleValueChanged(id, isOn); }));
    }
}

void UIStorePanel::Open(Store::Category category, CloseCallback cbClose) {
    // Set before the base class opens the panel, so a pass started by OnEnable on the way already
    // loads the wanted category.
    _category = category;
    UIPanel::Open(std::move(cbClose));
    AppDataManager* app = AppDataManager::Instance();
    if (app != nullptr && app->Storages() != nullptr)
        for (const Counter& counter : kCounters)
            if (UIReactedItem* widget = (this->*counter.widget).Get()) {
                // Without a table row the currency code's own number serves as the item id.
                const auto row = app->Tables() != nullptr ? app->Tables()->Currency().GetUnit(counter.code) : nullptr;
                widget->SetItem(Managed::Code::Currency, row != nullptr ? row->id : static_cast<int>(counter.code),
                                app->Storages()->Currency().GetAmount(counter.code));
            }
    // The category less one: a value of 1 gives entry 0, while 0 gives -1, which selects no tab.
    const int index = static_cast<int>(category) - 1;
    if (index >= 0 && index < static_cast<int>(categories.size()))
        if (engine::Toggle* toggle = categories[static_cast<std::size_t>(index)].uiToggle.Get())
            toggle->SetIsOn(true);
}

void UIStorePanel::OnToggleValueChanged(int id, bool isOn) {
    // A change of tabs also reports the old one going off; that call must not set _category back.
    if (!isOn)
        return;
    _category = static_cast<Store::Category>(id);
    isManualRefresh = true;
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
    StopRefresh();
    StartRefresh(refreshInterval);
}

void UIStorePanel::OnUpdateCurrency(Managed::CurrencyCode currencyCode, std::int64_t total, std::int64_t) {
    for (const Counter& counter : kCounters)
        if (counter.code == currencyCode)
            if (UIReactedItem* widget = (this->*counter.widget).Get())
                widget->SetAmountWithReaction(total, true, true);
}

void UIStorePanel::StartRefresh(int interval) {
    if (interval > 0 && gameObject().activeInHierarchy())
        _refresh = StartRoutine(RefreshRoutine(interval));
}

void UIStorePanel::StopRefresh() {
    StopRoutine(_refresh);
}

engine::Routine UIStorePanel::RefreshRoutine(int interval) {
    for (;;) {
        engine::Log::Info("새로고침!");
        ++_passes;
        const bool manual = isManualRefresh;
        // Taken and cleared in one pass, so the timed pass after a tab change does not count as
        // manual.
        isManualRefresh = false;
        if (UIStoreView* content = view.Get())
            content->ReloadCategory(_category, manual);
        // The interval is the one given at the start; a changed refreshInterval counts from the
        // next StartRefresh.
        co_await engine::WaitForSeconds(static_cast<double>(interval));
    }
}
