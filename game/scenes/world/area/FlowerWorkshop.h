#pragma once

#include "game/scenes/world/area/Area.h"

// The flower workshop, where the bouquets are made. No visitor is called here and its tick has nothing to do.
class FlowerWorkshop : public Area {
public:
    FlowerWorkshop() { areaCode = Managed::AreaCode::FlowerWorkshop; }

    bool IsAvailableNewVisitor(int /*additionalNumber*/) override { return false; }
    void OnTimeToCheckTask() override {}
};
