/*
 * Holds one colour pair for an image and another for a label, applied together by one switch.
 */
#pragma once

#include "engine/core/Handle.h"
#include "engine/sprite/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIBaseSwitch.h"

namespace Vantor::UI {

// A switch that recolours an image and a label.
class UISwitchColor : public UIBaseSwitch {
public:
    // Both colours start white, so a state left at its default turns the label white.
    struct SwitchColor {
        engine::Color on = engine::Color::White();
        engine::Color off = engine::Color::White();
    };

    engine::Handle<engine::Image> img;
    engine::Color colorOn = engine::Color::White();
    engine::Color colorOff = engine::Color::White();
    engine::Handle<engine::Text> text;
    SwitchColor textColor;

    void Switch(bool on) override;
};

} // namespace Vantor::UI
