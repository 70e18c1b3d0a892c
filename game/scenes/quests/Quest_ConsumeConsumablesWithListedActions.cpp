/*
 * Counts the amount spent of one consumable, the one in the quest row's itemValue, when the reason
 * for the spend is listed in the row's stringValue.
 */
#include "game/scenes/quests/Quest_ConsumeConsumablesWithListedActions.h"

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/ConsumablesStorage.h"

#include <vector>

namespace {

// The reasons of a spend that count, as the row's stringValue lists them.
struct StringValueObject {
    std::vector<Managed::ConsumeWhere> consumeWhereList;
    ENGINE_RECORD(StringValueObject, consumeWhereList)
};

} // namespace

bool Quest_ConsumeConsumablesWithListedActions::IsListedWhere(const std::string& stringValue,
                                                              Managed::ConsumeWhere where) {
    auto parsed = engine::Json::FromJson<StringValueObject>(stringValue);
    // A stringValue that does not parse lists no reasons, so no spend counts for that row.
    if (!parsed.ok())
        return false;
    for (Managed::ConsumeWhere listed : parsed.value.consumeWhereList)
        if (listed == where)
            return true;
    return false;
}

engine::Subscription Quest_ConsumeConsumablesWithListedActions::Subscribe() {
    return engine::Subscription(
        ConsumablesStorage::OnConsumeConsumables,
        [this](std::int32_t id, std::int64_t, std::int64_t amount, Managed::ConsumeWhere where) {
            // The row is checked before it is read, and the cheap id test keeps the JSON from
            // being parsed for spends of other items.
            if (TableUnit() && id == TableUnit()->itemValue.id && IsListedWhere(TableUnit()->stringValue, where))
                CountItem(id, amount);
        });
}
