#pragma once

#include "engine/json/JsonRecord.h"
#include "game/tables/FacilityTableUnit.h"
#include "vantor/Domain/Facility.h"

#include <vector>

// A plant that grows step by step as the player keeps supplying it; the last step is where growth stops.
struct GrowableFacilityTableUnit : FacilityTableUnit {
    std::vector<Facility::GrowthStep> growthSteps;

    GrowableFacilityTableUnit() { kind = Facility::Kind::Growable; }

    // The index of the last step; -1 without steps.
    int MaxGrowth() const { return static_cast<int>(growthSteps.size()) - 1; }
    bool IsMaxGrowth(int growth) const { return growth >= MaxGrowth(); }
    // The step at that index; null (logged) outside the list, as a stored step may outlive a shortened row.
    const Facility::GrowthStep* GetGrowthStep(int step) const;

    ENGINE_RECORD_DERIVED(GrowableFacilityTableUnit, FacilityTableUnit, growthSteps)
};
