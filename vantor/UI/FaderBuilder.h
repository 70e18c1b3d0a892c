#pragma once

#include "engine/core/GameObject.h"
#include "engine/sprite/Color.h"
#include "vantor/UI/Fader.h"

namespace Vantor::UI {

// Builds a scene's fader: a screen canvas over every other one, holding the full-screen overlay image in a canvas
// group. The overlay starts hidden; a scene that starts covered calls Show(1).
class FaderBuilder {
public:
    struct Options {
        int sortingOrder = 1000;
        engine::Color color = engine::Color::Black();
    };

    static Fader* Build(engine::GameObject* parent, const Options& options);
    static Fader* Build(engine::GameObject* parent = nullptr) { return Build(parent, Options{}); }
};

} // namespace Vantor::UI
