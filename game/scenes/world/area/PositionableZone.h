#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

// Where the player may put the movable facilities of an area: the safe rectangle, taken from the safe-zone
// object's position and scale when the zone is created, and the two objects shown while a facility is moved.
class PositionableZone : public engine::Component {
public:
    struct Rect {
        float xMin = 0.0f;
        float yMin = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    // Authored.
    engine::Handle<engine::GameObject> goRestrictedZone;
    engine::Handle<engine::GameObject> goSafeZone;

    void Awake() override;

    void Show();
    void Hide();
    // Lower bounds included, upper bounds excluded.
    bool IsSafe(float x, float y) const {
        return _rect.xMin <= x && x < _rect.xMin + _rect.width && _rect.yMin <= y && y < _rect.yMin + _rect.height;
    }
    const Rect& SafeRect() const { return _rect; }

private:
    Rect _rect;
};
