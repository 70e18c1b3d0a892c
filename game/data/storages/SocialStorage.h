#pragma once

#include "engine/json/JsonRecord.h"
#include "game/data/storages/RecordStorage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SocialStorageRecords {

// When the player last sent a visiting gift to one friend.
struct VisitingGiftData {
    std::string friendId;
    // Unix seconds of the game clock.
    std::int64_t sentTimeStamp = 0;

    VisitingGiftData() = default;
    VisitingGiftData(std::string friendId, std::int64_t sentTimeStamp)
        : friendId(std::move(friendId)), sentTimeStamp(sentTimeStamp) {}

    VisitingGiftData Clone() const { return *this; }
    VisitingGiftData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(VisitingGiftData, friendId, sentTimeStamp)
};

struct StorageData {
    std::vector<VisitingGiftData> visitingGifts;

    StorageData Clone() const { return *this; }
    StorageData ConvertToDBData() const { return Clone(); }

    ENGINE_RECORD(StorageData, visitingGifts)
};

} // namespace SocialStorageRecords

// To which friends the player has sent a visiting gift and when, under the key "Social", so that each friend gets at
// most one gift per day of the game clock. Raises no events.
class SocialStorage : public RecordStorage<SocialStorageRecords::StorageData> {
public:
    using VisitingGiftData = SocialStorageRecords::VisitingGiftData;

    static constexpr std::string_view StorageKey = "Social";
    static constexpr std::string_view ClassName = "SocialStorage";

    SocialStorage();

    void Initialize() override {}

    // True for a friend never gifted, or once the game clock has passed the midnight after the last gift.
    bool IsSendableVisitingGift(const std::string& friendID) const;
    // The friend's entry takes the new time, or a new entry is added.
    void AddVisitingGiftSent(const std::string& friendID, std::int64_t timeStamp);
    // Forgets every gift of a past day.
    void OrganizeVisitingGift();

private:
    // Whether the day of the stamp is over by the game clock; without a clock nothing counts as over, so no gift
    // is sent twice and no entry is lost.
    bool IsDayPassed(std::int64_t sentTimeStamp, const char* operation) const;
};
