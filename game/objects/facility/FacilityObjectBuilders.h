#pragma once

#include "engine/json/JsonValue.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

// The classes of the facilities' pooled helpers as their object templates name them: the flower trimmed at the
// workbench ("FSProduct", with its gauge), the mark over a facility being moved ("OverheadMark", with its sprite)
// and the layout menu ("LayoutMenu", with its two buttons on a world canvas). Each reads its own params beside the
// common ones; a value of the wrong type is logged and keeps its default.
class FacilityObjectBuilders {
public:
    // Registers the three classes with the world object builders.
    static void RegisterClasses();

    static engine::Component* AddFSProduct(engine::GameObject& object, const engine::JsonValue& params);
    static engine::Component* AddOverheadMark(engine::GameObject& object, const engine::JsonValue& params);
    static engine::Component* AddLayoutMenu(engine::GameObject& object, const engine::JsonValue& params);
};
