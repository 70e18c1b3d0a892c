#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The store's shared codes and the small records of a store row: its purchase limits and its platform product ids.
namespace Store {

enum class Category : std::int32_t {
    None = 0,
    Package = 1,
    Currency = 2,
    Game = 3,
};

enum class PaymentMethod : std::int32_t {
    None = 0,
    InApp = 1,
    ManagedItem = 2,
    RewardedAd = 3,
};

// A set of flags: a row may limit by count, by period and by season at once.
enum class LimitedKind : std::int32_t {
    None = 0,
    PurchaseCount = 1,
    Period = 2,
    Season = 4,
};

constexpr LimitedKind operator|(LimitedKind a, LimitedKind b) {
    return static_cast<LimitedKind>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr LimitedKind operator&(LimitedKind a, LimitedKind b) {
    return static_cast<LimitedKind>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

enum class LabelKind : std::int32_t {
    None = 0,
    New = 1,
    Hot = 2,
    Label_1 = 3,
    Label_2 = 4,
    Label_3 = 5,
    Label_4 = 6,
    Label_5 = 7,
};

enum class Layout : std::int32_t {
    None = 0,
    Package = 1,
    SkipAds = 101,
    Cash = 102,
    Currency01 = 103,
    Currency02 = 104,
    Currency03 = 105,
    Currency04 = 106,
    FishingBait = 201,
    FishingLine = 202,
    FishingStone = 203,
    Consumables = 204,
    PremiumPass_Exp01 = 205,
    PremiumPass_Exp02 = 206,
    NicknameChange = 207,
    PlazaGambleTicket = 208,
    RandomBox_A = 209,
    RandomBox_B = 210,
    RandomBox_C = 211,
};

// How often a row may be bought. The period restarts the count `days` whole days after the first purchase; the
// season is a yearly window with both ends counted in, 1 January to 1 January until a row says otherwise.
struct LimitData {
    LimitedKind kind = LimitedKind::None;
    int purchaseCount = 0;
    int days = 0;
    int beginMonth = 1;
    int beginDay = 1;
    int endMonth = 1;
    int endDay = 1;

    bool operator==(const LimitData&) const = default;
    ENGINE_RECORD(LimitData, kind, purchaseCount, days, beginMonth, beginDay, endMonth, endDay)
};

// The row's product id in each platform store.
struct ProductIDs {
    std::string google;
    std::string oneStore;
    std::string appStore;

    // This edition takes no payment through a platform store, so no store code has a product id.
    std::optional<std::string> GetProdectID(std::string_view storeCode) const;

    bool operator==(const ProductIDs&) const = default;
    ENGINE_RECORD(ProductIDs, google, oneStore, appStore)
};

} // namespace Store
