/*
 * Counts spends of promotional tickets made to call visitors. Spends of other consumables arrive
 * too, and one matching spend adds 1 whatever its amount.
 */
#include "game/scenes/quests/Quest_CallFlowerBuyersByPromotionalTicket.h"

#include "game/data/storages/ConsumablesStorage.h"
#include "game/tables/TableContainer.h"

engine::Subscription Quest_CallFlowerBuyersByPromotionalTicket::Subscribe() {
    return engine::Subscription(ConsumablesStorage::OnConsumeConsumables,
                                [this](std::int32_t id, std::int64_t, std::int64_t, Managed::ConsumeWhere where) {
                                    if (where != Managed::ConsumeWhere::CallVisitor)
                                        return;
                                    // The event gives only an id, so the row tells whether it is a
                                    // ticket; an id without a row counts nothing.
                                    auto row = Tables().Consumables().GetUnit(id);
                                    if (row && row->consumablesCode == Managed::ConsumablesCode::PromotionalTicket)
                                        CountNumber(1);
                                });
}
