#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <optional>

namespace engine {

// A kinematic body: it moves only when told to, never by forces. Its position is its object's world x and y (z is
// kept). `SetPosition` places the object at once; `MovePosition` and `MoveRotation` take effect on the next fixed
// step, the last request of a step winning. A placement cancels a pending move, and so does disabling the body, so a
// body taken out of a pool and placed is not carried back to where an old move pointed.
class Rigidbody2D : public Component {
public:
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);

    void MovePosition(Vector2 position) { _pendingPosition = position; }
    void MoveRotation(float degrees) { _pendingRotation = degrees; }
    bool HasPendingMove() const { return _pendingPosition.has_value() || _pendingRotation.has_value(); }

    void FixedUpdate() override;
    void OnDisable() override;

private:
    std::optional<Vector2> _pendingPosition;
    std::optional<float> _pendingRotation;
};

} // namespace engine
