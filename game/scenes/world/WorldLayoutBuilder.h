#pragma once

#include "engine/json/JsonValue.h"

#include <string>
#include <string_view>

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
};
