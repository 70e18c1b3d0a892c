#pragma once

#include "engine/core/GameObject.h"
#include "engine/json/JsonValue.h"

// The object templates of the field's drops and of the collect text. A drop template names its kind ("kind": 1
// payment, 2 garbage, 3 fishing bait) and may set the kind's flight, the touch radius, the collider's radius and the
// two sorting orders; the text template may set its time, fade, rise, font size and colour.
class DropItemTemplates {
public:
    static engine::GameObject* BuildDropItem(const engine::JsonValue& params, engine::GameObject* parent);
    static engine::GameObject* BuildFloatingCollectText(const engine::JsonValue& params, engine::GameObject* parent);
};
