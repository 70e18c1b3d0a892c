#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes this pointer event from the event system. Down and up on the same object, without a drag in
// between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace engine
