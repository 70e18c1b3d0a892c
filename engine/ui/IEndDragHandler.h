#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes this pointer event from the event system. The dragging pointer was released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
