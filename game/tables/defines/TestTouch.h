#pragma once

#include "engine/core/Component.h"

// A debugging aid: put on an object to see in the log that a click reached it. No scene of the game uses it.
class TestTouch : public engine::Component {
public:
    void OnClick();
};
