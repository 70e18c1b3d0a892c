#pragma once

#include "game/objects/TransformObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"

// A visitor that a security guard can turn out (the disrupter and the thief). The guard chases it only while it is in
// its active state, and pushes it once per try until it gives up.
class IBadVisitor {
public:
    virtual ~IBadVisitor() = default;

    virtual bool IsOnActiveState() const = 0;
    virtual engine::Vector2 Position() const = 0;
    // One push: true when the visitor gives up and leaves.
    virtual bool TryKickOut() = 0;

    // The bad visitor on a spawned visitor's object; none for any other visitor, or none at all.
    static IBadVisitor* Of(const TransformObject* visitor) {
        return visitor != nullptr ? visitor->gameObject().GetComponent<IBadVisitor>() : nullptr;
    }
};
