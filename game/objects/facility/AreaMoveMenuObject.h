#pragma once

#include "game/objects/facility/FacilityObject.h"

#include <string_view>

// A signpost to another area: a touch asks whether to go there and, on yes, jumps the camera to it.
class AreaMoveMenuObject : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "AreaMoveMenuObject";

    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;
};
