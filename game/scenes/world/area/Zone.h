#pragma once

#include "engine/core/Component.h"
#include "engine/sprite/Color.h"

// A marked box of the scene editor, drawn in its colour at its object's scale; nothing at run time.
class Zone : public engine::Component {
public:
    engine::Color gizmosColor{1.0f, 0.0f, 0.0f, 1.0f};
};
