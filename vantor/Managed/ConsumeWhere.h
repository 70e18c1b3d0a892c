#pragma once

#include <cstdint>

namespace Managed {

// Why something was spent. Currency spends are reported to the server with this number.
enum class ConsumeWhere : std::int32_t {
    // Also store purchases and the advert flows that spend a ticket.
    None = 0,
    BuyArea = 1,
    BuyAreaProduct = 2,
    BuyFacility = 3,
    BuyStaff = 4,
    // By hand, by a promotional ticket, or by a ticket in place of an advert.
    CallVisitor = 5,
    // A food bowl's call price.
    CallAnimal = 6,
    // Kept for the numbering; no spend uses it.
    Harvest = 7,
    ItemMaking = 8,
    DeliveryOrder = 9,
    // The supplies of a fishing game, taken when it starts.
    Fishing = 10,
    AquariumDisplay = 11,
    FishingLevelup = 12,
    BuyAtStore = 13,
    BuyAtPlazaShop = 14,
    SellAtPlazaShop = 15,
    ChangeNickname = 16,
    PlazaGamble = 17,
    ThrowOutAtInventory = 18,
    RandomBox = 19,
    // Kept for the numbering; no spend uses it.
    Etc = 20,
};

} // namespace Managed
