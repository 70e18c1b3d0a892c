#pragma once

#include "game/scenes/world/area/Area.h"

// The plaza with its shop and gamble. No visitor is called here and its tick has nothing to do.
class Plaza : public Area {
public:
    Plaza() { areaCode = Managed::AreaCode::Plaza; }

    bool IsAvailableNewVisitor(int /*additionalNumber*/) override { return false; }
    void OnTimeToCheckTask() override {}
};
