#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Conditions/Data.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

// The staff's shared codes and the records of a staff grade: its work cycle, its parameters, its price and the
// conditions of the upgrade to it.
namespace Staff {

enum class Code : std::int32_t {
    None = 0,
    Cleaning = 1,
    PaymentCollection = 2,
    Promotion = 3,
    OrderProcessing = 4,
    Security = 5,
    FW_Workbench1 = 201,
    FW_Workbench2 = 202,
    FW_Workbench3 = 203,
    FW_Workbench4 = 204,
    FW_Workbench5 = 205,
    FW_Workbench6 = 206,
    FA_Delivery1 = 601,
    FA_Delivery2 = 602,
    AQ_Information = 701,
    AQ_Fishing1 = 702,
    AQ_Fishing2 = 703,
    AQ_Fishing3 = 704,
};

// Seconds of work, then seconds of rest; a cycle without both counts as empty.
struct Cycle {
    int workingTime = 0;
    int breakTime = 0;

    bool IsEmpty() const;

    bool operator==(const Cycle&) const = default;
    ENGINE_RECORD(Cycle, workingTime, breakTime)
};

struct Parameter {
    enum class Code : std::int32_t {
        None = 0,
        ActionTime = 1,
        ChasingSpeedScale = 2,
        FW_Workbench_TimeEfficiency = 201,
    };

    Code code = Code::None;
    int value = 0;

    bool operator==(const Parameter&) const = default;
    ENGINE_RECORD(Parameter, code, value)
};

struct Grade {
    Conditions::Data upgradableConditions;
    Managed::Item price;
    Cycle cycle;
    std::vector<Parameter> parameters;

    // The first parameter of that code in list order, or null; it points into `parameters`.
    const Parameter* GetParameter(Parameter::Code code) const;
    // 0 when the grade lists no parameter of that code.
    int GetParameterValue(Parameter::Code code) const;

    bool operator==(const Grade&) const = default;
    ENGINE_RECORD(Grade, upgradableConditions, price, cycle, parameters)
};

} // namespace Staff
