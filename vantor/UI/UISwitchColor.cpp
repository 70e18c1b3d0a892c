/*
 * Passes the state to the base switch first, then recolours whichever of the image and label is
 * set.
 */
#include "vantor/UI/UISwitchColor.h"

namespace Vantor::UI {

void UISwitchColor::Switch(bool on) {
    UIBaseSwitch::Switch(on);
    if (engine::Image* image = img.Get())
        image->SetColor(on ? colorOn : colorOff);
    if (engine::Text* label = text.Get())
        label->SetColor(on ? textColor.on : textColor.off);
}

} // namespace Vantor::UI
