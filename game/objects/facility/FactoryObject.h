#pragma once

#include "game/objects/facility/FacilityObject.h"
#include "game/tables/ItemMakingTableCodes.h"

#include <string_view>

// The workshop where items are made: a touch opens the item-making panel of its category.
class FactoryObject : public FacilityObject {
public:
    static constexpr std::string_view ClassName = "FactoryObject";

    // Authored: what the workshop makes.
    ItemMaking::Category category = ItemMaking::Category::Bouquet;

    bool IsTouchableState() const override { return true; }
    void OnInputTap(engine::Vector2 screenPosition) override;
};
