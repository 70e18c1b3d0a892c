#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"
#include "vantor/Domain/Facility.h"

#include <cstdint>
#include <vector>

// A farm plot that grows one of its area products per harvest.
struct HarvesterTableUnit : FacilityTableUnit {
    // The area products it can grow.
    std::vector<std::int32_t> areaProductIDs;
    std::vector<Facility::HarvestStep> harvestSteps;

    HarvesterTableUnit() { kind = Facility::Kind::Harvester; }

    // The step at that index; null (logged) outside the list.
    const Facility::HarvestStep* GetHarvestStep(int step) const;

    ENGINE_RECORD_DERIVED(HarvesterTableUnit, FacilityTableUnit, areaProductIDs, harvestSteps)
};
