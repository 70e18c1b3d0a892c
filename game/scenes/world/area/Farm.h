#pragma once

#include "game/scenes/world/area/Area.h"

// The farm with its harvesters, inventory and factory. No visitor is called here and its tick has nothing to do.
class Farm : public Area {
public:
    Farm() { areaCode = Managed::AreaCode::Farm; }

    bool IsAvailableNewVisitor(int /*additionalNumber*/) override { return false; }
    void OnTimeToCheckTask() override {}
};
