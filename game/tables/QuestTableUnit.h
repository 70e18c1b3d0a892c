#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/defines/Navigation.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Amount.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <string>

// The quest lists, what a quest counts, and how its progress carries into a repetition.
namespace Quest {

enum class Category : std::int32_t {
    None = 0,
    Tutorial = 1,
    Repeat = 2,
    Daily = 3,
    Achievement = 4,
};

// Values 1 to 11 count one item (the row's itemValue); the values from 101 count events (the row's numValue). The
// quest manager picks each quest's tracker by this value's name.
enum class Condition : std::int32_t {
    None = 0,
    OpenArea = 1,
    CollectCurrency = 2,
    CollectFacility = 3,
    CollectStaff = 4,
    CollectVisitor = 5,
    CollectStaffDress = 6,
    CollectStaffStory = 7,
    CollectVisitorStory = 8,
    CollectAreaProduct = 9,
    CollectConsumables = 10,
    KickOutVisitor = 11,
    CallFlowerBuyers = 101,
    Harvest = 102,
    DeliveryBouquet = 103,
    MakingBouquet = 104,
    MakingFishingBait = 105,
    Fishing = 106,
    PuttingFishInTank = 107,
    BuyingAtPlazaShop = 108,
    GainExp = 109,
    BuyFacility = 110,
    CallFlowerBuyersByAd = 111,
    CallFlowerBuyersByPromotionalTicket = 112,
    ShowRewardedAd = 113,
    AcquireStaffDress = 114,
    AcquireStaffStory = 115,
    AcquireVisitorStory = 116,
    ReceiveDailyBonus = 117,
    ReceiveBasicPassReward = 118,
};

// None stops the progress at the target; Rest carries the excess over the target into the next round; Maintain
// keeps the whole progress.
enum class AffectingNext : std::int32_t {
    None = 0,
    Rest = 1,
    Maintain = 2,
};

// The enumerator's name; a value without a name is written as its number.
std::string ToString(Category category);
std::string ToString(Condition condition);
std::string ToString(AffectingNext affectingNext);

} // namespace Quest

// One quest: what it counts, its target (numValue for a counting quest, itemValue for a quest on one item), its
// texts, its reward, how often it rewards (0 or less: without end) and where its hint leads.
struct QuestTableUnit : Vantor::Framework::BaseTable {
    std::int32_t id = 0;
    Quest::Category category = Quest::Category::None;
    Quest::Condition condition = Quest::Condition::None;
    std::int64_t numValue = 0;
    // A JSON object for the trackers that need more than a number, e.g. {"consumeWhereList":[5,13]}.
    std::string stringValue;
    Managed::Amount itemValue;
    Vantor::Localization::LocalizationData localDescription;
    Vantor::Localization::LocalizationData localProgress;
    Managed::Item reward;
    std::int32_t maxRewarded = 0;
    Quest::AffectingNext affectingNext = Quest::AffectingNext::None;
    Navigation navigation;

    ENGINE_RECORD(QuestTableUnit, id, category, condition, numValue, stringValue, itemValue, localDescription,
                  localProgress, reward, maxRewarded, affectingNext, navigation)
};
