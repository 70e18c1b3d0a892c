/*
 * Keeps the area products, each with a grade and an amount, in a list searched linearly by id.
 * Reads go through GetItem and treat a missing product as grade 0 and amount 0, while grade and
 * amount changes go through FindItem. A successful change is applied before its events are raised,
 * so listeners see the finished state. A product must be added before its amount can grow, as
 * IncreaseAmount creates none.
 */
#include "game/data/storages/AreaProductStorage.h"

#include "game/data/storages/SaturatingAmount.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {


} // namespace

AreaProductStorage::AreaProductStorage()
    : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

bool AreaProductStorage::IsExist(int id) const {
    return GetItem(id) != nullptr;
}

const AreaProductStorage::AreaProductData* AreaProductStorage::GetItem(int id) const {
    for (const AreaProductData& product : Data().products)
        if (product.id == id)
            return &product;
    return nullptr;
}

// Finding a product does not call SetDirty; a caller that changes it and wants the change saved
// must do so. The pointer must not be used after the list grows or shrinks.
AreaProductStorage::AreaProductData* AreaProductStorage::FindItem(int id) {
    for (AreaProductData& product : Record().products)
        if (product.id == id)
            return &product;
    return nullptr;
}

std::int32_t AreaProductStorage::GetItemGrade(int id) const {
    const AreaProductData* product = GetItem(id);
    return product ? product->grade : 0;
}

std::int64_t AreaProductStorage::GetItemAmount(int id) const {
    const AreaProductData* product = GetItem(id);
    return product ? product->amount : 0;
}

std::int64_t AreaProductStorage::GetTotalAmount() const {
    std::int64_t total = 0;
    for (const AreaProductData& product : Data().products) {
        // Every amount may sit at the largest value, so the sum saturates rather than wrapping.
        total = SaturatingAmount::Sum(total, product.amount);
    }
    return total;
}

// True means the amount was refused and logged, and the caller must stop. Without this check a
// decrease of -5 would pass the balance test and add 5.
bool AreaProductStorage::RefuseNegative(const char* operation, int id, std::int64_t amount) const {
    if (amount >= 0)
        return false;
    engine::Log::Error(engine::Format("{0}::{1}: a negative amount is refused. id({2}), amount={3}", TypeName(),
                                      operation, id, amount));
    return true;
}

bool AreaProductStorage::HasAmount(int id, std::int64_t amount) const {
    if (RefuseNegative("HasAmount", id, amount))
        return false;
    // A missing product counts as 0, so asking for 0 succeeds even for an unknown id.
    return GetItemAmount(id) >= amount;
}

bool AreaProductStorage::AddItem(int id, Managed::CollectHow /*how*/) {
    if (IsExist(id)) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: 이미 존재하는 아이템입니다. id({2})", TypeName(), "AddItem", id));
        return false;
    }
    Mutable().products.emplace_back(id);
    OnCollect.Invoke(id);
    OnUpdate.Invoke(id, 0, 0);
    return true;
}

bool AreaProductStorage::RemoveItem(int id, Managed::ConsumeWhere /*where*/) {
    auto& products = Record().products;
    auto it = std::find_if(products.begin(), products.end(), [id](const AreaProductData& p) { return p.id == id; });
    if (it == products.end())
        return false;
    // Copied before the erase, which invalidates the iterator; the event still needs the amount.
    const std::int64_t held = it->amount;
    products.erase(it);
    SetDirty();
    OnUpdate.Invoke(id, held, 0);
    return true;
}

bool AreaProductStorage::UpgradeItem(int id, int maxGrade) {
    AreaProductData* product = FindItem(id);
    if (product == nullptr) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: 존재하지 않는 아이템입니다. id({2})", TypeName(), "UpgradeItem", id));
        return false;
    }
    // With maxGrade 3, grade 2 becomes 3 and returns true; the next call finds 3 < 3 false, warns
    // and returns false.
    if (product->grade < maxGrade) {
        ++product->grade;
        SetDirty();
        OnUpdate.Invoke(id, 0, product->amount);
        return true;
    }
    engine::Log::Warning(engine::Format("{0}::{1}: 이미 최고 등급입니다. id({2}), grade({3}), maxGrade({4})",
                                        TypeName(), "UpgradeItem", id, product->grade, maxGrade));
    // A grade above the row's maximum is brought back in memory only; the next real change writes it.
    product->grade = maxGrade;
    return false;
}

std::int64_t AreaProductStorage::IncreaseAmount(int id, std::int64_t amount, Managed::CollectHow how) {
    if (RefuseNegative("IncreaseAmount", id, amount))
        return GetItemAmount(id);
    AreaProductData* product = FindItem(id);
    if (product == nullptr)
        return 0;
    // Adding nothing neither calls SetDirty nor raises events.
    if (amount == 0)
        return product->amount;

    product->amount = SaturatingAmount::Add(product->amount, amount, TypeName(), "IncreaseAmount");
    // Copied because a listener may add or remove products, which can leave the pointer dangling
    // before the later events and the return.
    const std::int64_t total = product->amount;
    SetDirty();
    OnUpdate.Invoke(id, amount, total);
    // The general update goes out first; only fishing and harvest get a further event of their
    // own.
    if (how == Managed::CollectHow::Fishing)
        OnFishing.Invoke(id, amount, total);
    else if (how == Managed::CollectHow::Harvest)
        OnHarvest.Invoke(id, amount, total);
    return total;
}

std::pair<bool, std::int64_t> AreaProductStorage::DecreaseAmount(int id, std::int64_t amount,
                                                                 Managed::ConsumeWhere /*where*/) {
    if (RefuseNegative("DecreaseAmount", id, amount))
        return {false, GetItemAmount(id)};
    AreaProductData* product = FindItem(id);
    if (product == nullptr)
        return {false, 0};
    // There is no partial payment: with 10 held, asking for 12 returns {false, 10} and changes
    // nothing, while asking for 4 raises OnUpdate with -4 and 6 and returns {true, 6}.
    if (product->amount < amount)
        return {false, product->amount};

    product->amount = std::max<std::int64_t>(product->amount - amount, 0);
    const std::int64_t left = product->amount;
    SetDirty();
    OnUpdate.Invoke(id, -amount, left);
    return {true, left};
}
