#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

// The game-wide bonuses that owned facilities and hired staff add up: the codes and the one record the facility and
// staff rows list. The play scene's CumulativeParameters keeps the sums and derives from this, so both
// `CumulativeParametersTypes::Code` and `CumulativeParametersTypes::Code` name the same type.
struct CumulativeParametersTypes {
    // There is no 20007.
    enum class Code : std::int32_t {
        None = 0,
        Inventory_Capacity = 1,
        FS_IdleReward = 10001,
        FS_MaxIdleReward = 10002,
        FSSaleStand1_TimeEfficiency = 20001,
        FSSaleStand2_TimeEfficiency = 20002,
        FSSaleStand3_TimeEfficiency = 20003,
        FSSaleStand4_TimeEfficiency = 20004,
        FSSaleStand5_TimeEfficiency = 20005,
        FSSaleStand6_TimeEfficiency = 20006,
        PLGamble_DailyChance = 20008,
    };

    // One bonus of a facility or staff row, added to the sum of its code.
    struct Parameter {
        Code code = Code::None;
        std::int32_t value = 0;

        bool operator==(const Parameter&) const = default;
        ENGINE_RECORD(Parameter, code, value)
    };
};
