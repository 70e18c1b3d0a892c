/*
 * Keeps the player's name, icon, experience, fishing level and time stamps, and tells listeners
 * about changes. Reads go through Data() and writes through Mutable(), which marks the record. The
 * methods that raise an event do so after the new value is stored, so a listener that reads the
 * storage sees the finished state. The icon lookup and the fishing levels also need the scene's
 * tables: without them an error is logged and the record stays as it was.
 */
#include "game/data/storages/UserStorage.h"

#include "game/data/storages/SaturatingAmount.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/data/storages/IServerReport.h"
#include "game/data/storages/SceneTables.h"
#include "game/tables/TableContainer.h"

#include <limits>
#include <memory>

namespace {

constexpr const char* kWrongIconText = "Wrong UserIcon Type";

// SetUserIcon only logs when this is false, while GetUserIcon gives up. A new kind of icon needs
// an entry here and a case in the switch of GetUserIcon.
bool IsIconCode(Managed::Code code) {
    return code == Managed::Code::Staff || code == Managed::Code::StaffDress || code == Managed::Code::Visitor;
}

} // namespace

UserStorage::UserStorage() : UserStorage(std::string(StorageKey), std::string(ClassName)) {}

UserStorage::UserStorage(std::string key, std::string typeName)
    : RecordStorage<StorageData>(std::move(key), std::move(typeName)) {}

// True means refused, so callers return their unchanged values at once. Zero passes, and each
// caller decides what a zero amount does.
bool UserStorage::RefuseNegative(const char* operation, std::int64_t amount) const {
    if (amount >= 0)
        return false;
    engine::Log::Error(
        engine::Format("{0}::{1}: a negative amount is refused. amount={2}", TypeName(), operation, amount));
    return true;
}

void UserStorage::SetNickName(const std::string& nickname) {
    // Marked before the event, so a listener that saves at once writes the new name.
    Mutable().nickname = nickname;
    // Listeners get a reference to the stored string, so one that needs the name later must copy
    // it.
    OnUpdateNickname.Invoke(Data().nickname);
}

void UserStorage::SetUserIcon(Managed::Code code, int id) {
    if (!IsIconCode(code))
        engine::Log::Error(kWrongIconText);
    Managed::Identity& icon = Mutable().userIcon;
    icon.code = code;
    icon.id = id;
    OnUpdateUserIcon.Invoke();
}

// Three failures give an empty string: a code without icons, no tables, and no row for the id. The
// first two are logged, the last is silent.
std::string UserStorage::GetUserIcon() const {
    const Managed::Identity& icon = Data().userIcon;
    if (!IsIconCode(icon.code)) {
        engine::Log::Error(kWrongIconText);
        return {};
    }
    const TableContainer* tables = SceneTables();
    if (tables == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no table container.", TypeName(), "GetUserIcon"));
        return {};
    }
    switch (icon.code) {
    case Managed::Code::Staff:
        if (auto row = tables->Staff().GetUnit(icon.id))
            return row->icon;
        break;
    case Managed::Code::StaffDress:
        if (auto row = tables->StaffDress().GetUnit(icon.id))
            return row->icon;
        break;
    case Managed::Code::Visitor:
        if (auto row = tables->Visitor().GetUnit(icon.id))
            return row->icon;
        break;
    default:
        break;
    }
    return {};
}

std::int64_t UserStorage::IncreaseExp(std::int64_t amount, Managed::CollectHow how) {
    if (RefuseNegative("IncreaseExp", amount))
        return Data().exp;
    // A zero gain neither marks the record nor raises an event or a report.
    if (amount == 0)
        return Data().exp;

    StorageData& data = Mutable();
    data.exp = SaturatingAmount::Add(data.exp, amount, TypeName(), "IncreaseExp");
    // Copied before the event, so the returned total belongs to this call even if a listener
    // changes the experience again.
    const std::int64_t total = data.exp;
    OnUpdateExp.Invoke(total, amount);

    // The report is skipped when there is no session reporter. It carries the requested amount, as
    // the event does, even if the total was cut at the limit.
    if (std::shared_ptr<IServerReport> reporter = IServerReport::SessionReporter())
        reporter->ExpCollect(how, amount);
    return total;
}

std::pair<bool, std::int64_t> UserStorage::DecreaseExp(std::int64_t amount) {
    if (RefuseNegative("DecreaseExp", amount))
        return {false, Data().exp};
    // All or nothing: with 50 held, a request for 80 takes nothing and returns (false, 50).
    if (Data().exp < amount)
        return {false, Data().exp};

    StorageData& data = Mutable();
    const std::int64_t remaining = data.exp - amount;
    data.exp = remaining < 0 ? 0 : remaining;
    const std::int64_t total = data.exp;
    OnUpdateExp.Invoke(total, -amount);
    return {true, total};
}

std::pair<std::int32_t, std::int64_t> UserStorage::GainFishingExp(std::int64_t gainExp) {
    // A copy, not a reference: the write to the record further down must not change it, since the
    // number of levels gained is measured against it.
    const FishingLevelData current = Data().fishingLevel;
    if (RefuseNegative("GainFishingExp", gainExp))
        return {current.level, current.exp};

    const TableContainer* tables = SceneTables();
    if (tables == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no table container.", TypeName(), "GainFishingExp"));
        return {current.level, current.exp};
    }
    const FishingLevelTable& levels = tables->FishingLevel();
    const std::int32_t maxLevel = levels.GetMaxLevel();
    if (gainExp == 0 || current.level >= maxLevel)
        return {current.level, current.exp};

    std::int32_t level = current.level;
    std::int64_t exp = current.exp;
    exp = SaturatingAmount::Add(exp, gainExp, TypeName(), "GainFishingExp", "gainExp");

    // A level without a row has no known requirement: the gain is kept and no level is climbed.
    std::int64_t requirement = 0;
    if (auto row = levels.GetLevelTableUnit(level)) {
        requirement = row->exp;
        // Each level is paid for with its own requirement. If level 1 needs 100 and level 2 needs
        // 150, level 1 with 30 and a gain of 200 has 230, pays 100 and stops at level 2 with 130.
        while (level < maxLevel && exp >= requirement) {
            exp -= requirement;
            ++level;
            auto next = levels.GetLevelTableUnit(level);
            if (!next) {
                // The climb into this level stands, but the rest is dropped because there is no
                // requirement to measure it against. The events then carry the last requirement
                // that was found.
                exp = 0;
                break;
            }
            requirement = next->exp;
        }
    }

    FishingLevelData& stored = Mutable().fishingLevel;
    stored.level = level;
    stored.exp = exp;
    if (level != current.level)
        OnFishingLevelUp.Invoke(level, exp, requirement, level - current.level);
    OnUpdateFishingExp.Invoke(level, exp, requirement, gainExp);
    return {level, exp};
}

void UserStorage::SetStartingTimeStamp(std::int64_t timeStamp) {
    StorageData& data = Mutable();
    if (data.firstTimeStamp <= 0)
        data.firstTimeStamp = timeStamp;
}

int UserStorage::GetDaysFromFirstTime(std::int64_t timeStamp) {
    // This query can write: the first call on a fresh record stores the stamp and returns 0.
    if (Data().firstTimeStamp <= 0)
        SetStartingTimeStamp(timeStamp);
    const std::int64_t first = Data().firstTimeStamp;
    if (timeStamp <= first)
        return 0;
    // The difference of any two stamps fits in 64 unsigned bits.
    const std::uint64_t seconds = static_cast<std::uint64_t>(timeStamp) - static_cast<std::uint64_t>(first);
    // Counts full spans of 86400 seconds, not calendar days: 172799 seconds after the first play
    // is still 1, and 172800 is 2.
    const std::uint64_t days = seconds / static_cast<std::uint64_t>(SecondsPerDay);
    constexpr auto maxDays = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return static_cast<int>(days < maxDays ? days : maxDays);
}

void UserStorage::SetBreakTimeStamp(std::int64_t timeStamp) {
    Mutable().breakBeginTimeStamp = timeStamp;
}
