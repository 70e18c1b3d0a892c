#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

// The records of an area product's grade: its price, what a sale pays, its parameters and the conditions of the
// upgrade to it.
namespace AreaProduct {

struct Parameter {
    enum class Code : std::int32_t {
        None = 0,
        RequiredTime = 1,
        Cost = 2,
        Output = 3,
        FishingExp = 4,
        FishLife = 5,
        FishSoupExp = 6,
    };

    Code code = Code::None;
    float value = 0.0f;
    Managed::Item item;

    bool operator==(const Parameter&) const = default;
    ENGINE_RECORD(Parameter, code, value, item)
};

struct Grade {
    Conditions::Data upgradableConditions;
    Managed::Item price;
    std::vector<Managed::Item> incomes;
    std::vector<Parameter> parameters;

    // The first parameter of that code in list order, or null; it points into `parameters`.
    const Parameter* GetParameter(Parameter::Code code) const;

    bool operator==(const Grade&) const = default;
    ENGINE_RECORD(Grade, upgradableConditions, price, incomes, parameters)
};

} // namespace AreaProduct
