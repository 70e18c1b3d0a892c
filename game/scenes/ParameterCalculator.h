#pragma once

#include <cstdint>

// The production times of the world, in seconds and single precision: a table's required time, halved, and shortened
// by an efficiency given in percent (0 halves the table time, 20 gives 0.4 of it). A time is never negative: an
// efficiency of 100 or more gives 0.
class ParameterCalculator {
public:
    // The sale time of a flower sale stand, with the stand's summed time efficiency.
    static float GetFSSaleStandTime(float productRequiredTime, std::int64_t timeEfficiency);
    // The trimming time at the flower workbench, with the florist's own time efficiency.
    static float GetFWWorkbenchTime(float productRequiredTime, std::int64_t timeEfficiency);
    // The harvest time of a harvester.
    static float GetHarvestTime(float productRequiredTime);
};
