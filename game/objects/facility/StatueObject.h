#pragma once

#include "game/objects/facility/FacilityObject.h"

#include <string_view>

// The plaza's statue: a touch opens the gamble, which this edition shows as not ready yet.
class StatueObject : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "StatueObject";

    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;
};
