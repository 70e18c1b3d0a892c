#pragma once

#include "game/scenes/world/area/Area.h"

// The forest, where animals come to the bowls. No visitor is called here and its tick has nothing to do.
class Forest : public Area {
public:
    Forest() { areaCode = Managed::AreaCode::Forest; }

    bool IsAvailableNewVisitor(int /*additionalNumber*/) override { return false; }
    void OnTimeToCheckTask() override {}
};
