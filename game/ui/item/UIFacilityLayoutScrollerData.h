#pragma once

#include "game/tables/FacilityLayoutTableUnit.h"

#include "engine/tween/Ease.h"

#include <memory>
#include <vector>

// One entry of the facility list: a single slot, or the area's grouped slots merged into one entry that never
// expands.
struct UIFacilityLayoutScrollerData {
    bool isExpanded = false;
    bool isLayoutGroup = false;
    std::shared_ptr<FacilityLayoutTableUnit> tbUnit;
    std::vector<std::shared_ptr<FacilityLayoutTableUnit>> tbUnits;
    float collapsedSize = 0.0f;
    float expandedSize = 0.0f;
    // Unset: no animation, the entry takes its new size at once.
    engine::Ease tweenType = engine::Ease::OutQuad;
    float tweenTimeExpand = 0.5f;
    float tweenTimeCollapse = 0.5f;
    // While the entry grows or shrinks: the size it has now; below 0 otherwise.
    float animatedSize = -1.0f;

    float Size() const { return isExpanded ? expandedSize : collapsedSize; }
    float SizeDifference() const { return expandedSize - collapsedSize; }
    // The size the list gives the entry now.
    float ShownSize() const { return animatedSize >= 0.0f ? animatedSize : Size(); }
    // The slot whose row is shown first: the slot, or the group's first slot.
    const FacilityLayoutTableUnit* FirstUnit() const {
        if (isLayoutGroup)
            return tbUnits.empty() ? nullptr : tbUnits.front().get();
        return tbUnit.get();
    }
};
