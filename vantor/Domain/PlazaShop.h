#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

// The plaza shop's shared codes and one current offer as the world record keeps it.
namespace PlazaShop {

enum class Category : std::int32_t {
    None = 0,
    Buy = 1,
    Sell = 2,
};

enum class RefreshState : std::int32_t {
    None = 0,
    Free = 1,
    Ads = 2,
};

enum class Error : std::int32_t {
    None = 0,
    Unknown = 1,
    InvalidItem = 2,
    Soldout = 3,
    Overflow = 4,
    Insufficient = 5,
};

// One offer of the day: the plaza-shop row and the price drawn for it.
struct Item {
    int id = 0;
    std::int64_t price = 0;
    bool soldOut = false;

    Item() = default;
    Item(int id, std::int64_t price) : id(id), price(price) {}

    Item Clone() const;

    bool operator==(const Item&) const = default;
    ENGINE_RECORD(Item, id, price, soldOut)
};

} // namespace PlazaShop
