/*
 * Turns the quest enumerations into text. Each ToString first looks for a name and leaves it null
 * when there is none, and NameOrNumber then writes the number instead. Category and AffectingNext
 * use a switch, while the longer Condition uses a table of pairs.
 */
#include "game/tables/QuestTableUnit.h"

#include <utility>

namespace Quest {
namespace {

template <class Enum> std::string NameOrNumber(const char* name, Enum value) {
    // A null name means that none was found; it must be tested first, because building a
    // std::string from a null pointer is undefined. The cast matches the underlying type of all
    // three enumerations.
    return name ? std::string(name) : std::to_string(static_cast<std::int32_t>(value));
}

} // namespace

std::string ToString(Category category) {
    // Stays null for a value that no case names, so 5 comes out as "5".
    const char* name = nullptr;
    switch (category) {
    case Category::None:
        name = "None";
        break;
    case Category::Tutorial:
        name = "Tutorial";
        break;
    case Category::Repeat:
        name = "Repeat";
        break;
    case Category::Daily:
        name = "Daily";
        break;
    case Category::Achievement:
        name = "Achievement";
        break;
    }
    return NameOrNumber(name, category);
}

std::string ToString(Condition condition) {
    // Built once, on the first call, and kept for later ones. A Condition added to the enumeration
    // needs a pair here as well: without its pair, Harvest would come out as "102". Each string
    // must match its enumerator letter by letter.
    static const std::pair<Condition, const char*> names[] = {
        {Condition::None, "None"},
        {Condition::OpenArea, "OpenArea"},
        {Condition::CollectCurrency, "CollectCurrency"},
        {Condition::CollectFacility, "CollectFacility"},
        {Condition::CollectStaff, "CollectStaff"},
        {Condition::CollectVisitor, "CollectVisitor"},
        {Condition::CollectStaffDress, "CollectStaffDress"},
        {Condition::CollectStaffStory, "CollectStaffStory"},
        {Condition::CollectVisitorStory, "CollectVisitorStory"},
        {Condition::CollectAreaProduct, "CollectAreaProduct"},
        {Condition::CollectConsumables, "CollectConsumables"},
        {Condition::KickOutVisitor, "KickOutVisitor"},
        {Condition::CallFlowerBuyers, "CallFlowerBuyers"},
        {Condition::Harvest, "Harvest"},
        {Condition::DeliveryBouquet, "DeliveryBouquet"},
        {Condition::MakingBouquet, "MakingBouquet"},
        {Condition::MakingFishingBait, "MakingFishingBait"},
        {Condition::Fishing, "Fishing"},
        {Condition::PuttingFishInTank, "PuttingFishInTank"},
        {Condition::BuyingAtPlazaShop, "BuyingAtPlazaShop"},
        {Condition::GainExp, "GainExp"},
        {Condition::BuyFacility, "BuyFacility"},
        {Condition::CallFlowerBuyersByAd, "CallFlowerBuyersByAd"},
        {Condition::CallFlowerBuyersByPromotionalTicket, "CallFlowerBuyersByPromotionalTicket"},
        {Condition::ShowRewardedAd, "ShowRewardedAd"},
        {Condition::AcquireStaffDress, "AcquireStaffDress"},
        {Condition::AcquireStaffStory, "AcquireStaffStory"},
        {Condition::AcquireVisitorStory, "AcquireVisitorStory"},
        {Condition::ReceiveDailyBonus, "ReceiveDailyBonus"},
        {Condition::ReceiveBasicPassReward, "ReceiveBasicPassReward"},
    };
    for (const auto& [value, name] : names)
        if (value == condition)
            return name;
    // Reached when no pair matches; a value in the gap between 11 and 101, such as 12, gives "12".
    return NameOrNumber(nullptr, condition);
}

std::string ToString(AffectingNext affectingNext) {
    const char* name = nullptr;
    switch (affectingNext) {
    case AffectingNext::None:
        name = "None";
        break;
    case AffectingNext::Rest:
        name = "Rest";
        break;
    case AffectingNext::Maintain:
        name = "Maintain";
        break;
    }
    // With the name still null, a value such as 3 is written as "3".
    return NameOrNumber(name, affectingNext);
}

} // namespace Quest
