#pragma once

#include "game/objects/facility/FacilityObject.h"

#include <string_view>

// The plaza's market stall: a touch opens the plaza shop on its buying page.
class PlazaShopObject : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "PlazaShopObject";

    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;
};
