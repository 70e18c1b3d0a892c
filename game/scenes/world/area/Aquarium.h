#pragma once

#include "game/scenes/world/area/Area.h"

// The aquarium with its fish tank. No visitor is called here and its tick has nothing to do.
class Aquarium : public Area {
public:
    Aquarium() { areaCode = Managed::AreaCode::Aquarium; }

    bool IsAvailableNewVisitor(int /*additionalNumber*/) override { return false; }
    void OnTimeToCheckTask() override {}
};
