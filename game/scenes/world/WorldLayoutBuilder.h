#pragma once

#include "game/scenes/world/WorldLayoutRecords.h"

#include "engine/json/JsonValue.h"

#include <string>
#include <string_view>

class FacilityLayoutObject;

namespace engine {
class GameObject;
}

// Builds the world from its authored layout: the "World" template makes the world manager and each area listed,
// the "Area" template one area with its grid and obstacles, gates, zone, facility slots, placements and, for the
// flower shop, its entrance line. Every area is assembled before any of its components wakes, so its grid is built
// from its obstacles.
class WorldLayoutBuilder {
public:
    static constexpr std::string_view ClassName = "WorldLayoutBuilder";
    static constexpr std::string_view WorldKey = "world/World";

    // Registers the "World" and "Area" builders with the object templates.
    static void Register();

    // Builds the template of a catalogue key now, reading its file at once; none (logged) when it cannot.
    static engine::GameObject* Instantiate(const std::string& key, engine::GameObject* parent = nullptr);

    static engine::GameObject* BuildWorld(const engine::JsonValue& params, engine::GameObject* parent);
    static engine::GameObject* BuildArea(const engine::JsonValue& params, engine::GameObject* parent);
    // One facility slot under `area` (its position is relative to the area's), with the facility object of the
    // record's class: its sprite sets, touch collider and seats. Assemble it inside an engine::SpawnBatch.
    static FacilityLayoutObject* BuildSlot(const WorldLayoutRecords::FacilitySlot& record, engine::GameObject* area);
};
