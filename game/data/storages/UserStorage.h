#pragma once

#include "engine/events/Event.h"
#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/Identity.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace UserStorageRecords {

// The fishing level and the experience gathered towards the next one.
struct FishingLevelData {
    std::int32_t level = 1;
    std::int64_t exp = 0;

    FishingLevelData() = default;
    FishingLevelData(std::int32_t level, std::int64_t exp) : level(level), exp(exp) {}

    FishingLevelData Clone() const { return *this; }
    FishingLevelData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(FishingLevelData, level, exp)
};

// The player's profile and progress counters.
struct StorageData {
    std::string nickname;
    // A staff member, a staff dress or a visitor, and its table id.
    Managed::Identity userIcon;
    std::int64_t exp = 0;
    FishingLevelData fishingLevel;
    // Unix seconds of the first play; 0 or less: not yet.
    std::int64_t firstTimeStamp = 0;
    // Unix seconds at which a break began.
    std::int64_t breakBeginTimeStamp = 0;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, nickname, userIcon, exp, fishingLevel, firstTimeStamp, breakBeginTimeStamp)
};

} // namespace UserStorageRecords

// The player's profile and progress under the key "User": nickname, icon, experience, fishing level, the first play
// and the start of a break. The visited friend's profile is a copy of the same class.
class UserStorage : public RecordStorage<UserStorageRecords::StorageData> {
public:
    using FishingLevelData = UserStorageRecords::FishingLevelData;

    static constexpr std::string_view StorageKey = "User";
    static constexpr std::string_view ClassName = "UserStorage";
    static constexpr std::int64_t SecondsPerDay = 86400;

    // (new total, change: negative for a decrease)
    using UpdateExpEvent = engine::Event<std::int64_t, std::int64_t>;
    // (new level, experience carried into it, its requirement, levels gained)
    using FishingLevelUpEvent = engine::Event<std::int32_t, std::int64_t, std::int64_t, std::int32_t>;
    // (level, experience towards the next, the requirement, fishing experience gained)
    using UpdateFishingExpEvent = engine::Event<std::int32_t, std::int64_t, std::int64_t, std::int64_t>;
    using UpdateUserIconEvent = engine::Event<>;
    using UpdateNicknameEvent = engine::Event<const std::string&>;

    static inline UpdateExpEvent OnUpdateExp;
    static inline FishingLevelUpEvent OnFishingLevelUp;
    static inline UpdateFishingExpEvent OnUpdateFishingExp;
    static inline UpdateUserIconEvent OnUpdateUserIcon;
    static inline UpdateNicknameEvent OnUpdateNickname;

    UserStorage();

    void Initialize() override {}

    const std::string& Nickname() const { return Data().nickname; }
    const Managed::Identity& UserIcon() const { return Data().userIcon; }
    std::int64_t Exp() const { return Data().exp; }
    std::int32_t FishingLevel() const { return Data().fishingLevel.level; }

    void SetNickName(const std::string& nickname);
    // Any code is stored, but only a staff member, a staff dress or a visitor has an icon.
    void SetUserIcon(Managed::Code code, int id);
    // The icon's asset key from its table row; empty when there is none.
    std::string GetUserIcon() const;

    // Adds experience, stopping at the largest 64-bit value; returns the new total. A negative amount is refused.
    std::int64_t IncreaseExp(std::int64_t amount, Managed::CollectHow how);
    // (taken, total afterwards): more than the experience held, or a negative amount, is refused.
    std::pair<bool, std::int64_t> DecreaseExp(std::int64_t amount);

    // Adds fishing experience and climbs the fishing levels it pays for; returns (level, experience towards the
    // next). Nothing changes at the highest level or for a negative gain.
    std::pair<std::int32_t, std::int64_t> GainFishingExp(std::int64_t gainExp);
    std::int64_t GetFishingExp() const { return Data().fishingLevel.exp; }

    // Keeps an existing first play; marks the record in every case.
    void SetStartingTimeStamp(std::int64_t timeStamp);
    // Whole days from the first play to timeStamp; a record without a first play takes timeStamp as its first.
    int GetDaysFromFirstTime(std::int64_t timeStamp);
    void SetBreakTimeStamp(std::int64_t timeStamp);

protected:
    // The visited friend's copy keeps the record under its own class name.
    UserStorage(std::string key, std::string typeName);

private:
    bool RefuseNegative(const char* operation, std::int64_t amount) const;
};
