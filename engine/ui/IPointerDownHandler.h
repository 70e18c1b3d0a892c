#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes this pointer event from the event system. The pointer went down over the object (or a child
// without its own handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace engine
