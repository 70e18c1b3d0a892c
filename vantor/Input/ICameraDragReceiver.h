#pragma once

#include "engine/core/Vector2.h"

// The scene's camera that a contact on empty ground drags. The touch input finds it as the one component of the
// loaded scenes implementing this; without one, drags and their end do nothing. Positions are screen pixels.
class ICameraDragReceiver {
public:
    virtual ~ICameraDragReceiver() = default;

    // One drag step from the previous to the current point of the contact.
    virtual void OnDraggingCamera(engine::Vector2 previousScreenPosition, engine::Vector2 screenPosition) = 0;
    // The contact that dragged ended.
    virtual void OnEndDraggingCamera() = 0;
};
