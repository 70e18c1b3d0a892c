/*
 * Keeps consumable amounts as a list of id and amount, searched from front to back. Increase and
 * GiveBack both run through Add, which raises an existing entry or creates a missing one, while
 * Decrease takes from an entry and never creates one. Add and Decrease store the new amount and
 * mark the record dirty before they raise events, so a handler that reads the storage sees the new
 * total. Sums by code look up each entry's table row, and additions saturate instead of
 * overflowing.
 */
#include "game/data/storages/ConsumablesStorage.h"

#include "game/data/storages/SaturatingAmount.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/tables/TableContainer.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// The code of the item's table row; false when there is no table or no such row, so the entry matches no code.
bool TryGetCode(std::int32_t id, Managed::ConsumablesCode& code) {
    const TableContainer* tables = engine::FindObjectOfType<TableContainer>();
    if (tables == nullptr)
        return false;
    ConsumablesTable::Row row = tables->Consumables().GetUnit(id);
    if (!row)
        return false;
    code = row->consumablesCode;
    return true;
}

} // namespace

ConsumablesStorage::ConsumablesStorage()
    : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

const ConsumablesStorage::ConsumablesData* ConsumablesStorage::GetItem(std::int32_t id) const {
    for (const ConsumablesData& item : Data().consumalbesList)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Hands out a pointer into the list for changing an entry in place; adding or erasing entries can
// invalidate it.
ConsumablesStorage::ConsumablesData* ConsumablesStorage::FindItem(std::int32_t id) {
    for (ConsumablesData& item : Record().consumalbesList)
        if (item.id == id)
            return &item;
    return nullptr;
}

bool ConsumablesStorage::RefuseNegative(const char* operation, std::int32_t id, std::int64_t amount) const {
    if (amount >= 0)
        return false;
    engine::Log::Error(engine::Format("{0}::{1}: a negative amount is refused. code({2}), amount={3}", TypeName(),
                                      operation, id, amount));
    return true;
}

std::int64_t ConsumablesStorage::GetAmount(std::int32_t id) const {
    const ConsumablesData* item = GetItem(id);
    return item ? item->amount : 0;
}

bool ConsumablesStorage::HasAmount(std::int32_t id, std::int64_t amount) const {
    if (RefuseNegative("HasAmount", id, amount))
        return false;
    // An item without an entry counts as 0, so asking for 0 of it is true.
    return GetAmount(id) >= amount;
}

std::int64_t ConsumablesStorage::GetTotalAmount() const {
    // Saturates like a gain, so a sum of near-full entries never wraps negative.
    std::int64_t total = 0;
    for (const ConsumablesData& item : Data().consumalbesList)
        total = SaturatingAmount::Sum(total, item.amount);
    return total;
}

std::int64_t ConsumablesStorage::GetItemsAmountWithCode(Managed::ConsumablesCode code) const {
    std::int64_t total = 0;
    for (const ConsumablesData& item : Data().consumalbesList) {
        Managed::ConsumablesCode itemCode = Managed::ConsumablesCode::None;
        // Both tests are needed: an entry without a table row leaves itemCode at None and would
        // otherwise count when None is asked for.
        if (TryGetCode(item.id, itemCode) && itemCode == code)
            total = SaturatingAmount::Sum(total, item.amount);
    }
    return total;
}

std::int64_t ConsumablesStorage::GetTotalAmountWithoutItemPiece() const {
    return GetTotalAmount() - GetItemsAmountWithCode(Managed::ConsumablesCode::ItemPiece);
}

bool ConsumablesStorage::IsHaveCategoryItem(Managed::ConsumablesCode code) const {
    for (const ConsumablesData& item : Data().consumalbesList) {
        Managed::ConsumablesCode itemCode = Managed::ConsumablesCode::None;
        // Entries stay in the list at amount 0, so finding the code is not enough; something must
        // still be held.
        if (TryGetCode(item.id, itemCode) && itemCode == code && item.amount > 0)
            return true;
    }
    return false;
}

bool ConsumablesStorage::AddItem(std::int32_t id, std::int64_t amount) {
    if (RefuseNegative("AddItem", id, amount))
        return false;
    if (GetItem(id) != nullptr) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: 이미 존재하는 아이템입니다. code({2})", TypeName(), "AddItem", id));
        return false;
    }
    Mutable().consumalbesList.emplace_back(id, amount);
    return true;
}

bool ConsumablesStorage::RemoveItem(std::int32_t id) {
    auto& list = Record().consumalbesList;
    auto it = std::find_if(list.begin(), list.end(), [id](const ConsumablesData& item) { return item.id == id; });
    if (it == list.end())
        return false;
    list.erase(it);
    SetDirty();
    return true;
}

std::int64_t ConsumablesStorage::Increase(std::int32_t id, std::int64_t amount, Managed::CollectHow how) {
    return Add("Increase", id, amount, how, true);
}

std::int64_t ConsumablesStorage::GiveBack(std::int32_t id, std::int64_t amount) {
    return Add("GiveBack", id, amount, Managed::CollectHow::None, false);
}

// The shared path of Increase and GiveBack; isGain decides whether the collect event goes out
// before the update event. A refused amount returns the current total without touching the record.
std::int64_t ConsumablesStorage::Add(const char* operation, std::int32_t id, std::int64_t amount,
                                     Managed::CollectHow how, bool isGain) {
    if (RefuseNegative(operation, id, amount))
        return GetAmount(id);

    std::int64_t total = 0;
    if (ConsumablesData* item = FindItem(id)) {
        // Adding 0 to an existing entry ends here, with no dirty mark and no event.
        if (amount == 0)
            return item->amount;
        total = SaturatingAmount::Add(item->amount, amount, TypeName(), operation);
        item->amount = total;
    } else {
        // Also for a first gain of 0: the entry exists from then on and the gain is announced.
        AddItem(id, amount);
        // AddItem cannot refuse here, since the amount is not negative and FindItem found no
        // entry, so the total is the gain itself.
        total = amount;
    }

    SetDirty();
    if (isGain)
        OnCollectConsumables.Invoke(id, total, amount, how);
    OnUpdateConsumables.Invoke(id, total, amount);
    return total;
}

std::pair<bool, std::int64_t> ConsumablesStorage::Decrease(std::int32_t id, std::int64_t amount,
                                                           Managed::ConsumeWhere where) {
    if (RefuseNegative("Decrease", id, amount))
        return {false, GetAmount(id)};

    ConsumablesData* item = FindItem(id);
    if (item == nullptr)
        return {false, 0};
    if (item->amount < amount)
        return {false, item->amount};

    // Only a spend the entry covers gets here: 10 held and 4 spent leaves 6, announced as a spend
    // of 4 and then as a change of -4. A spend of 0 also succeeds and raises both events.
    item->amount = std::max<std::int64_t>(item->amount - amount, 0);
    SetDirty();
    // Copied before the events, because a handler that changes the list could move the entry or
    // alter its amount.
    const std::int64_t left = item->amount;
    OnConsumeConsumables.Invoke(id, left, amount, where);
    OnUpdateConsumables.Invoke(id, left, -amount);
    return {true, left};
}
