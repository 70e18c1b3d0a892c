#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "vantor/UI/UIBaseSwitch.h"

#include <string>

namespace Vantor::UI {

// A switch that swaps the picture of an image; a state without a picture hides the image.
class UISwitchImage : public UIBaseSwitch {
public:
    engine::Handle<engine::Image> img;
    std::string spriteOn;
    std::string spriteOff;

    void Switch(bool on) override;
};

} // namespace Vantor::UI
