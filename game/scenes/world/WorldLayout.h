#pragma once

#include "game/scenes/world/WorldLayoutRecords.h"

#include "engine/core/Component.h"

// The world's authored layout as it was built, kept on the world's object for those that set themselves up from it
// (the play camera takes its boundaries and move time from here).
class WorldLayout : public engine::Component {
public:
    WorldLayoutRecords::World data;

    const WorldLayoutRecords::Camera& Camera() const { return data.camera; }
};
