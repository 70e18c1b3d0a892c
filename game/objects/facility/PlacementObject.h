#pragma once

#include "game/objects/TransformObject.h"
#include "game/tables/defines/Placement.h"

// A named point of the world (a staff spawn point, a drop point, a business spot, a field drop point) that files
// itself with the world manager when it starts.
class PlacementObject : public TransformObject {
public:
    // Authored.
    Placement::Code placementCode = Placement::Code::None;

    Placement::Code PlacementCode() const { return placementCode; }

    void Start() override;
};
