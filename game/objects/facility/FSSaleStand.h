#pragma once

#include "game/objects/facility/FacilityObject.h"

// One of the flower shop's six sale stands, at which flower buyers take their flowers. Its stock and serving come
// with the sale stand's own work; the shop already finds its free visitor seats through the base.
class FSSaleStand : public FacilityObject {};
