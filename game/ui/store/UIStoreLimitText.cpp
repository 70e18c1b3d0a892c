/*
 * Composes limit lines from a store row's limit data and localised words. The longer Remain only
 * builds text from its arguments; the shorter one looks up the player's purchase count and the
 * table's words, then hands them to it. A row without the matching limit gives an empty string.
 */
#include "game/ui/store/UIStoreLimitText.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"

std::string UIStoreLimitText::Remain(const StoreTableItemUnit& row, int purchased, const std::string& remain,
                                     const std::string& daily, const std::string& month, const std::string& day) {
    if (!row.HasLimited(Store::LimitedKind::PurchaseCount))
        return {};
    std::string text;
    // With a limit of 5 and 2 bought, 30 days gives the month word, then the remain word and 3.
    // Seven days starts with 7 and the day word instead, and 0 days writes no period at all.
    if (row.limit.days == 30)
        text = month;
    else if (row.limit.days == 1)
        text = daily;
    else if (row.limit.days != 0)
        text = engine::Format("{0} {1}", row.limit.days, day);
    text += engine::Format(" {0} : {1}", remain, row.limit.purchaseCount - purchased);
    return text;
}

std::string UIStoreLimitText::Period(const StoreTableItemUnit& row, const std::string& period) {
    const Store::LimitData& limit = row.limit;
    if (!row.HasLimited(Store::LimitedKind::Season))
        return {};
    // The season check comes first, so a row with a period but no season gives no text.
    if (row.HasLimited(Store::LimitedKind::Period))
        return engine::Format("{0}/{1} ~ {2}/{3} ", limit.beginMonth, limit.beginDay, limit.endMonth, limit.endDay) +
               "\n " + engine::Format(period, limit.days);
    return engine::Format("{0}/{1} ~ {2}/{3}", limit.beginMonth, limit.beginDay, limit.endMonth, limit.endDay);
}

std::string UIStoreLimitText::Remain(const StoreTableItemUnit& row, const std::string& remain,
                                     const std::string& daily) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Tables() == nullptr || data->Storages() == nullptr)
        return {};
    const auto* record = data->Storages()->Store().GetPurchasedItem(row.id);
    const LocalizationDataTable& texts = data->Tables()->LocalData();
    // No purchase record counts as zero bought, which leaves the full count.
    return Remain(row, record != nullptr ? record->count : 0, remain, daily, texts.Month(), texts.Day());
}
