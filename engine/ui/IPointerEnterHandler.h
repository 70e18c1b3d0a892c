#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes this pointer event from the event system. The pointer came over the object.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

} // namespace engine
