#pragma once

#include "game/objects/facility/FacilityObject.h"
#include "game/tables/shared/UIInventoryPopup.h"

#include <string_view>

// A store room: a touch opens the inventory on the tab of its category.
class InventoryObject : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "InventoryObject";

    // Authored: the inventory tab it opens.
    UIInventoryPopup::Category category = UIInventoryPopup::Category::Harvest;

    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;
};
