#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <string>

// The facilities' shared codes and the small records of a facility row: its parameters and the steps of growable
// facilities and harvesters.
namespace Facility {

enum class Kind : std::int32_t {
    None = 0,
    Basic = 1,
    Growable = 2,
    FoodBowl = 3,
    AreaMove = 4,
    Harvester = 5,
    Inventory = 6,
    Factory = 7,
};

// For Afterpayment, `value` is the seconds a visitor stays and `item` what the visitor pays.
struct Parameter {
    enum class Code : std::int32_t {
        None = 0,
        Afterpayment = 1,
    };

    Code code = Code::None;
    int value = 0;
    Managed::Item item;

    // The copy owns its own item, so emptying it for one visit never touches the table row.
    Parameter Clone() const;

    bool operator==(const Parameter&) const = default;
    ENGINE_RECORD(Parameter, code, value, item)
};

struct GrowthStep {
    std::string icon;
    int supplyInterval = 0;
    int numSupplies = 0;
    std::string spriteCategoryName;

    // A step that needs no supplies, or never gets one, is where growth stops.
    bool IsMaxStep() const;

    bool operator==(const GrowthStep&) const = default;
    ENGINE_RECORD(GrowthStep, icon, supplyInterval, numSupplies, spriteCategoryName)
};

struct HarvestStep {
    std::string spriteCategoryName;

    bool operator==(const HarvestStep&) const = default;
    ENGINE_RECORD(HarvestStep, spriteCategoryName)
};

} // namespace Facility
