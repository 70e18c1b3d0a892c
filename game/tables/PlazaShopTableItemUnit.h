#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <cstdint>

// One thing the plaza shop trades: what changes hands, its base price before a rule's scale, and how often it may be
// traded.
class PlazaShopTableItemUnit : public Vantor::Framework::BaseTable {
public:
    std::int32_t id = 0;
    Managed::Item product;
    // Its code and id name what is paid; its amount is scaled by the price rule that lists the item.
    Managed::Item price;
    // For buying: the most of the product the player may hold for the item to be offered; 0 or less for no limit.
    std::int32_t maxCollections = 0;

    ENGINE_RECORD(PlazaShopTableItemUnit, id, product, price, maxCollections)
};
