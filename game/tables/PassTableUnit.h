#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <string>

// The two experience passes.
namespace Pass {

enum class Category : std::int32_t {
    None = 0,
    Exp01 = 1,
    Exp02 = 2,
};

// The enumerator's name; a value without a name is written as its number.
std::string ToString(Category category);

} // namespace Pass

// One step of a pass: reached at `value` experience, with a reward for every player and one for holders of the
// premium pass.
struct PassTableUnit : Vantor::Framework::BaseTable {
    std::int64_t value = 0;
    Managed::Item basicReward;
    Managed::Item premiumReward;

    ENGINE_RECORD(PassTableUnit, value, basicReward, premiumReward)
};
