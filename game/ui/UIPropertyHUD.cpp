/*
 * Feeds two currency counters from the player's storage. A change of area sets both counters'
 * items afresh, while a change of currency looks up the counter holding that currency and lets it
 * react to the new total. The link between the two paths is the item each counter holds, so a
 * counter must have been given its item before it can follow changes.
 */
#include "game/ui/UIPropertyHUD.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Managed/CodeName.h"

namespace {

std::int64_t Amount(Managed::CurrencyCode code) {
    AppDataManager* data = AppDataManager::Instance();
    // Reads as 0 while the data manager or its storages do not exist yet.
    return data != nullptr && data->Storages() != nullptr ? data->Storages()->Currency().GetAmount(code) : 0;
}

} // namespace

void UIPropertyHUD::Awake() {
    BindWhileEnabled(WorldManager::OnUpdateArea, [this](Managed::AreaCode areaCode) { Refresh(areaCode); });
    BindWhileEnabled(CurrencyStorage::OnUpdateCurrency,
                     [this](Managed::CurrencyCode code, std::int64_t total, std::int64_t amount) {
                         OnUpdateCurrency(code, total, amount);
                     });
}

void UIPropertyHUD::Refresh(Managed::AreaCode areaCode) {
    const AppDataManager* data = AppDataManager::Instance();
    UIReactedItem* counter = mainCurrency.Get();
    // Coins are set again on each area change too, which also ends any reaction still running on
    // that counter.
    if (data != nullptr && counter != nullptr)
        if (const CurrencyTable::Row row = data->GetCurrencyTableUnit(Managed::CurrencyCode::Coin))
            counter->SetItem(row->code, row->id, Amount(Managed::CurrencyCode::Coin));
    SetAreaCurrency(areaCode);
}

void UIPropertyHUD::SetAreaCurrency(Managed::AreaCode areaCode) {
    UIReactedItem* counter = areaCurrency.Get();
    if (counter == nullptr)
        return;
    if (areaCode == Managed::AreaCode::None) {
        // The counter is only hidden here and keeps its last item.
        counter->gameObject().SetActive(false);
        return;
    }
    const AppDataManager* data = AppDataManager::Instance();
    const AreaTable::Row area =
        data != nullptr && data->Tables() != nullptr ? data->Tables()->Area().GetUnit(areaCode) : nullptr;
    // An area absent from the table is logged, and the counter stays as it was.
    if (!area) {
        engine::Log::Error(engine::Format("{0}::{1}: Area is null. areaCode = {2}", ClassName, "SetAreaCurrency",
                                          Managed::CodeName(areaCode)));
        return;
    }
    if (area->currencyCode != Managed::CurrencyCode::None)
        if (const CurrencyTable::Row row = data->Tables()->Currency().GetUnit(area->currencyCode))
            counter->SetItem(row->code, row->id, Amount(area->currencyCode));
    // An area without a currency of its own hides the counter; its old item is not cleared.
    counter->gameObject().SetActive(area->currencyCode != Managed::CurrencyCode::None);
}

void UIPropertyHUD::OnUpdateCurrency(Managed::CurrencyCode currencyCode, std::int64_t total, std::int64_t) {
    // The new total is passed on, not the difference, since the counter counts up or down to a
    // final value.
    if (UIReactedItem* counter = GetUICurrency(currencyCode))
        counter->SetAmountWithReaction(total, true, true);
}

UIReactedItem* UIPropertyHUD::GetUICurrency(Managed::CurrencyCode currencyCode) const {
    const AppDataManager* data = AppDataManager::Instance();
    const CurrencyTable::Row row = data != nullptr ? data->GetCurrencyTableUnit(currencyCode) : nullptr;
    if (!row)
        return nullptr;
    // Counters are matched by the id of the currency's table row. The main counter is asked first,
    // so it wins if both hold the same currency.
    if (UIReactedItem* counter = mainCurrency.Get(); counter != nullptr && counter->Item().id == row->id)
        return counter;
    if (UIReactedItem* counter = areaCurrency.Get(); counter != nullptr && counter->Item().id == row->id)
        return counter;
    return nullptr;
}
