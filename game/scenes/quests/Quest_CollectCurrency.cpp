/*
 * Counts collected currency by amount, under the id of the currency's table row.
 */
#include "game/scenes/quests/Quest_CollectCurrency.h"

#include "game/data/storages/CurrencyStorage.h"
#include "game/tables/TableContainer.h"

engine::Subscription Quest_CollectCurrency::Subscribe() {
    return engine::Subscription(CurrencyStorage::OnCollectCurrency,
                                [this](Managed::CurrencyCode code, std::int64_t, std::int64_t amount) {
                                    // The event carries a code but CountItem takes an id; a code
                                    // without a row counts nothing.
                                    if (auto row = Tables().Currency().GetUnit(code))
                                        CountItem(row->id, amount);
                                });
}
