#pragma once

#include <cstdint>

namespace Managed {

// The behaviour class of a consumable row.
enum class ConsumablesCode : std::int32_t {
    None = 0,
    Bouquet = 1,
    FishingLine = 2,
    FishingBait = 3,
    FishingStone = 4,
    ItemPiece = 5,
    // A ticket that stands in for watching an advert.
    SkipAds = 101,
    PromotionalTicket = 102,
    PlazaGambleTicket = 103,
    NicknameChangeTicket = 104,
    ADCoin = 105,
    AdPromotionalTicket = 106,
    // Using one draws a single item from the box's weighted drop list.
    RandomBox = 107,
};

} // namespace Managed
