/*
 * Keeps one balance per currency in a list searched from the front, and turns gains and spends
 * into a stored amount, events and a server report. Increase and GiveBack both go through Add and
 * differ in whether the collect event is raised; Decrease is the spending side. In these paths the
 * amount is written before the events are raised, so handlers already read the new balance, and
 * the report to the server comes last. Negative amounts are turned away before anything is
 * touched.
 */
#include "game/data/storages/CurrencyStorage.h"

#include "game/data/storages/SaturatingAmount.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/data/storages/IServerReport.h"

#include <limits>
#include <memory>
#include <string>

namespace {

// Log lines name a currency the way the designers read it; an unknown number stays a number.
std::string CurrencyName(Managed::CurrencyCode code) {
    switch (code) {
    case Managed::CurrencyCode::None:
        return "None";
    case Managed::CurrencyCode::Coin:
        return "Coin";
    case Managed::CurrencyCode::Acorn:
        return "Acorn";
    case Managed::CurrencyCode::Shell:
        return "Shell";
    case Managed::CurrencyCode::Gem:
        return "Gem";
    }
    return std::to_string(static_cast<std::int32_t>(code));
}

} // namespace

CurrencyStorage::CurrencyStorage() : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

const CurrencyStorage::CurrencyData* CurrencyStorage::GetItem(Managed::CurrencyCode code) const {
    for (const CurrencyData& item : Data().currencies)
        if (item.code == code)
            return &item;
    return nullptr;
}

// The writable twin of GetItem; callers mark the record dirty themselves after a change. The
// pointer leads into the vector, so it must not be kept across adding or removing an entry.
CurrencyStorage::CurrencyData* CurrencyStorage::FindItem(Managed::CurrencyCode code) {
    for (CurrencyData& item : Record().currencies)
        if (item.code == code)
            return &item;
    return nullptr;
}

// True means the amount was refused and logged, so callers leave at once. Zero is let through.
bool CurrencyStorage::RefuseNegative(const char* operation, Managed::CurrencyCode code, std::int64_t amount) const {
    if (amount >= 0)
        return false;
    engine::Log::Error(engine::Format("{0}::{1}: a negative amount is refused. code({2}), amount={3}", TypeName(),
                                      operation, CurrencyName(code), amount));
    return true;
}

bool CurrencyStorage::AddItem(Managed::CurrencyCode code, std::int64_t amount) {
    if (RefuseNegative("AddItem", code, amount))
        return false;
    // The searches stop at the first match, so a second entry for the same currency would never be
    // found or counted.
    if (GetItem(code) != nullptr) {
        engine::Log::Warning(engine::Format("{0}::{1}: 이미 존재하는 아이템입니다. code({2})", TypeName(), "AddItem",
                                            CurrencyName(code)));
        return false;
    }
    Mutable().currencies.emplace_back(code, amount);
    OnUpdateCurrency.Invoke(code, amount, amount);
    return true;
}

bool CurrencyStorage::RemoveItem(Managed::CurrencyCode code) {
    auto& currencies = Record().currencies;
    for (auto it = currencies.begin(); it != currencies.end(); ++it) {
        if (it->code == code) {
            // Erasing invalidates the iterator, so the loop has to be left right here.
            currencies.erase(it);
            SetDirty();
            return true;
        }
    }
    return false;
}

std::int64_t CurrencyStorage::GetAmount(Managed::CurrencyCode code) const {
    const CurrencyData* item = GetItem(code);
    return item ? item->amount : 0;
}

bool CurrencyStorage::HasAmount(Managed::CurrencyCode code, std::int64_t amount) const {
    // Without this check a negative amount would pass even with no entry, as 0 >= -5.
    if (RefuseNegative("HasAmount", code, amount))
        return false;
    return GetAmount(code) >= amount;
}

std::int64_t CurrencyStorage::Increase(Managed::CurrencyCode code, std::int64_t amount, Managed::CollectHow how) {
    return Add("Increase", code, amount, how, true);
}

std::int64_t CurrencyStorage::GiveBack(Managed::CurrencyCode code, std::int64_t amount, Managed::CollectHow how) {
    return Add("GiveBack", code, amount, how, false);
}

std::int64_t CurrencyStorage::Add(const char* operation, Managed::CurrencyCode code, std::int64_t amount,
                                  Managed::CollectHow how, bool isGain) {
    if (RefuseNegative(operation, code, amount))
        return GetAmount(code);

    std::int64_t total = 0;
    if (CurrencyData* item = FindItem(code)) {
        // Adding zero to an existing entry returns before the dirty mark, the events and the
        // report.
        if (amount == 0)
            return item->amount;
        // Near the top of the range the sum stops instead of wrapping to a negative balance: the
        // largest value less 5, plus 10, gives the largest value.
        total = SaturatingAmount::Add(item->amount, amount, TypeName(), operation);
        item->amount = total;
    } else {
        // Creating the entry raises its own update before the gain's.
        AddItem(code, amount);
        total = amount;
    }

    SetDirty();
    OnUpdateCurrency.Invoke(code, total, amount);
    if (isGain)
        OnCollectCurrency.Invoke(code, total, amount);

    // The server keeps the balance from these reports, so an amount put back is reported as well.
    if (std::shared_ptr<IServerReport> reporter = IServerReport::SessionReporter())
        reporter->CurrencyCollect(how, code, amount);
    return total;
}

// The whole amount is spent or nothing is. With 100 held, spending 30 returns (true, 70) and
// raises a change of -30, while spending 130 returns (false, 100) and raises nothing.
std::pair<bool, std::int64_t> CurrencyStorage::Decrease(Managed::CurrencyCode code, std::int64_t amount,
                                                        Managed::ConsumeWhere where) {
    if (RefuseNegative("Decrease", code, amount))
        return {false, GetAmount(code)};

    CurrencyData* item = FindItem(code);
    // A currency without an entry refuses even a spend of zero.
    if (item == nullptr)
        return {false, 0};
    if (item->amount < amount)
        return {false, item->amount};

    // The checks above leave 0 <= amount <= held, so the subtraction cannot overflow.
    const std::int64_t remaining = item->amount - amount;
    item->amount = remaining < 0 ? 0 : remaining;
    SetDirty();
    // Copied before the handlers run, so the returned total does not depend on an entry that a
    // handler might move or remove.
    const std::int64_t total = item->amount;
    OnUpdateCurrency.Invoke(code, total, -amount);

    // The report carries the positive amount, unlike the event. Without a reporter the local spend
    // still stands.
    if (std::shared_ptr<IServerReport> reporter = IServerReport::SessionReporter())
        reporter->CurrencyConsume(where, code, amount);
    return {true, total};
}
