#pragma once

#include "game/scenes/world/area/Area.h"

// The desert, where animals come to the bowls. No visitor is called here and its tick has nothing to do.
class Desert : public Area {
public:
    Desert() { areaCode = Managed::AreaCode::Desert; }

    bool IsAvailableNewVisitor(int /*additionalNumber*/) override { return false; }
    void OnTimeToCheckTask() override {}
};
