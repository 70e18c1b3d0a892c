#pragma once

#include <cstdint>

namespace Managed {

// Why something was gained. Currency and experience gains are reported to the server with this number.
enum class CollectHow : std::int32_t {
    None = 0,
    // Developer tools and the developer test scene.
    Test = 1,
    // A coin or fishing bait lying on the field.
    PickedUpFromField = 2,
    // Kept for the numbering; no gain uses it.
    BuyArea = 3,
    BuyAreaProduct = 4,
    BuyFacility = 5,
    BuyStaff = 6,
    IdelReward = 7,
    // A visitor or an animal whose unlock conditions now hold.
    UnlockByCondition = 8,
    CallAnimal = 9,
    DeliveryReward = 10,
    ItemMaking = 11,
    Fishing = 12,
    // Also the reward for clearing every daily quest.
    QuestReward = 13,
    BuyAtStore = 14,
    BuyAtPlazaShop = 15,
    SellAtPlazaShop = 16,
    ExpPass = 17,
    MailGift = 18,
    MailMessage = 19,
    PlazaGamble = 20,
    CollectionReward = 21,
    DailyBonus = 22,
    Harvest = 23,
    Coupon = 24,
    ADSalesman = 25,
    ReconnectReward = 26,
    RandomBox = 27,
    Etc = 28,
};

} // namespace Managed
