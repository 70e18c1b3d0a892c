#pragma once

#include "engine/json/JsonValue.h"

namespace engine {
class GameObject;
}

// The object templates of the facilities' pooled helpers: the flower trimmed at the workbench ("FSProduct"), the
// mark over a facility being moved ("MovableMark") and the layout menu ("LayoutMenu"). Their params are read
// strictly; a missing key keeps its default.
class FacilityObjectBuilders {
public:
    static engine::GameObject* BuildFSProduct(const engine::JsonValue& params, engine::GameObject* parent);
    static engine::GameObject* BuildMovableMark(const engine::JsonValue& params, engine::GameObject* parent);
    static engine::GameObject* BuildLayoutMenu(const engine::JsonValue& params, engine::GameObject* parent);
};
