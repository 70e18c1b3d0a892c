/*
 * Keeps the time of the last gift per friend and compares it with the game clock to decide whether
 * another may be sent. AddVisitingGiftSent records a gift without asking whether it was allowed,
 * so a caller has to check IsSendableVisitingGift first. OrganizeVisitingGift drops entries whose
 * day is over, which does not change the answer for those friends, since a friend without an entry
 * can be sent a gift.
 */
#include "game/data/storages/SocialStorage.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Time/TimeManager.h"

#include <cstddef>

SocialStorage::SocialStorage() : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

bool SocialStorage::IsDayPassed(std::int64_t sentTimeStamp, const char* operation) const {
    const Vantor::TimeUtility::TimeManager* clock = Vantor::TimeUtility::TimeManager::Instance();
    if (clock == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no game clock.", TypeName(), operation));
        return false;
    }
    return clock->IsPassedDayZeroTime(sentTimeStamp);
}

bool SocialStorage::IsSendableVisitingGift(const std::string& friendID) const {
    for (const VisitingGiftData& gift : Data().visitingGifts)
        if (gift.friendId == friendID)
            return IsDayPassed(gift.sentTimeStamp, "IsSendableVisitingGift");
    return true;
}

void SocialStorage::AddVisitingGiftSent(const std::string& friendID, std::int64_t timeStamp) {
    StorageData& data = Mutable();
    for (VisitingGiftData& gift : data.visitingGifts) {
        if (gift.friendId == friendID) {
            gift.sentTimeStamp = timeStamp;
            return;
        }
    }
    data.visitingGifts.emplace_back(friendID, timeStamp);
}

void SocialStorage::OrganizeVisitingGift() {
    // Checked once before the loop, so a missing clock logs one error instead of one for each
    // entry.
    if (Vantor::TimeUtility::TimeManager::Instance() == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no game clock.", TypeName(), "OrganizeVisitingGift"));
        return;
    }
    // From the last entry to the first, so a removal never skips the entry after it.
    auto& gifts = Record().visitingGifts;
    for (std::size_t i = gifts.size(); i-- > 0;) {
        if (IsDayPassed(gifts[i].sentTimeStamp, "OrganizeVisitingGift")) {
            gifts.erase(gifts.begin() + static_cast<std::ptrdiff_t>(i));
            // Record() does not mark the storage, so a pass that removes nothing leaves the dirty
            // flag as it was.
            SetDirty();
        }
    }
}
