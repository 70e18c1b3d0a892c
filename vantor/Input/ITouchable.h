#pragma once

#include "engine/core/Vector2.h"

// A world object that takes touches (visitors, animals, staff, facilities, dropped items). The touch input finds it as
// a component on the object of a touched collider. Every position is a screen point in pixels.
class ITouchable {
public:
    virtual ~ITouchable() = default;

    // Unique among live objects; world objects return their instance id.
    virtual int TouchableID() const = 0;
    // The sorting layer id of the object's main sprite.
    virtual int SortingLayerID() const = 0;
    // Switches the object's own touch colliders; the object calls it itself.
    virtual void EnableTouchColliders(bool enable) = 0;
    virtual bool IsTouchableState() const = 0;
    virtual void OnInputPressed(engine::Vector2 screenPosition) = 0;
    // The contact ended, or left the object.
    virtual void OnInputReleased() = 0;
    virtual void OnInputTap(engine::Vector2 screenPosition) = 0;
    // A hold was performed while the finger is still on the object.
    virtual void OnInputHold(engine::Vector2 screenPosition) = 0;
    virtual void OnInputDrag(engine::Vector2 previousScreenPosition, engine::Vector2 screenPosition) = 0;

    // The order in layer of the main sprite, which decides between candidates on the same sorting layer. Objects
    // that do not say keep 0, and among equals the one the physics query reported last wins.
    virtual int SortingOrder() const { return 0; }
};
