#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes this pointer event from the event system. The pointer that went down on the object was
// released, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace engine
