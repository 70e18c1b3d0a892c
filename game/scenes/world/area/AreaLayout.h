#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/json/JsonRecord.h"
#include "engine/sprite/Color.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Utility/Boundary.h"

#include <vector>

// An area's rectangle in the world and its neighbours. The bounds are fixed when the object is created, centred on
// where it stood then; the centre follows the object.
class AreaLayout : public engine::Component {
public:
    struct LinkedAreaCode {
        Managed::AreaCode left = Managed::AreaCode::None;
        Managed::AreaCode right = Managed::AreaCode::None;
        Managed::AreaCode up = Managed::AreaCode::None;
        Managed::AreaCode down = Managed::AreaCode::None;

        // The neighbours that are set, in the order left, right, up, down.
        std::vector<Managed::AreaCode> GetLinkedAreas() const;

        ENGINE_RECORD(LinkedAreaCode, left, right, up, down)
    };

    // Authored.
    Managed::AreaCode areaCode = Managed::AreaCode::None;
    engine::Vector2 size{10.0f, 20.0f};
    bool swipeToNextArea = true;
    LinkedAreaCode linkedArea;
    // The scene editor's colour of the rectangle.
    engine::Color gizmosColor{0.0f, 0.0f, 1.0f, 1.0f};

    void Awake() override;

    Managed::AreaCode AreaCode() const { return areaCode; }
    engine::Vector2 Size() const { return size; }
    bool SwipeToNextArea() const { return swipeToNextArea; }
    const LinkedAreaCode& LinkedArea() const { return linkedArea; }
    engine::Vector2 Center() const;
    const Vantor::Utility::Boundary& Horizontal() const { return _horizontal; }
    const Vantor::Utility::Boundary& Vertical() const { return _vertical; }

    // Every edge belongs to the rectangle.
    bool Contains(engine::Vector2 point) const { return _horizontal.Contains(point.x) && _vertical.Contains(point.y); }

private:
    Vantor::Utility::Boundary _horizontal;
    Vantor::Utility::Boundary _vertical;
};
