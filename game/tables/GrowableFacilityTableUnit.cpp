/*
 * Gives bounds-checked access to the growth steps of a plant row.
 */
#include "game/tables/GrowableFacilityTableUnit.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/tables/defines/FacilityLayoutCodeName.h"

#include <cstddef>

const Facility::GrowthStep* GrowableFacilityTableUnit::GetGrowthStep(int step) const {
    // The sign is tested before the cast to an unsigned type. With three steps, 0 to 2 pass and 3
    // is refused.
    if (step < 0 || static_cast<std::size_t>(step) >= growthSteps.size()) {
        engine::Log::Error(engine::Format("{0}::{1}: 해당 성장 단계가 없음. layout={2}, step={3}", TypeName(),
                                          "GetGrowthStep", FacilityLayout::CodeName(facilityLayoutCode), step));
        return nullptr;
    }
    return &growthSteps[static_cast<std::size_t>(step)];
}
