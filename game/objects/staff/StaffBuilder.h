#pragma once

#include "engine/json/JsonValue.h"

#include <string_view>

namespace engine {
class GameObject;
}

// Builds a staff member's template object from its catalogue params: the kind's class (param "kind"), its sprite,
// animator and named animation states, path finder, behaviours, break marker and, for the kinds that have them,
// balloon, touch collider and information menu.
class StaffBuilder {
public:
    static constexpr std::string_view BuilderName = "Staff";

    static engine::GameObject* Build(const engine::JsonValue& params, engine::GameObject* parent);
};
