#pragma once

#include "game/tables/defines/Placement.h"

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

// A named point of the world (a staff spawn point, a drop point, a business spot, a field drop point) that files
// itself with the world manager when it starts.
class PlacementObject : public engine::Component {
public:
    // Authored.
    Placement::Code placementCode = Placement::Code::None;

    Placement::Code PlacementCode() const { return placementCode; }
    engine::Vector2 Position() const;

    void Start() override;
};
