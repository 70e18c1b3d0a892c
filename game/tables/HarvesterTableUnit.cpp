/*
 * Gives bounds-checked access to the harvest steps of a farm plot row.
 */
#include "game/tables/HarvesterTableUnit.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/tables/defines/FacilityLayoutCodeName.h"

#include <cstddef>

// The result points into harvestSteps, so it is valid only while the row lives and that vector
// stays unchanged; callers must handle null.
const Facility::HarvestStep* HarvesterTableUnit::GetHarvestStep(int step) const {
    if (step < 0 || static_cast<std::size_t>(step) >= harvestSteps.size()) {
        engine::Log::Error(engine::Format("{0}::{1}: 해당 수확 단계가 없음. layout={2}, step={3}", TypeName(),
                                          "GetHarvestStep", FacilityLayout::CodeName(facilityLayoutCode), step));
        return nullptr;
    }
    return &harvestSteps[static_cast<std::size_t>(step)];
}
