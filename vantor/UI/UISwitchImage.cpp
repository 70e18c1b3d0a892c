/*
 * Applies the base switch, then the state's sprite; a later state with a picture enables the image
 * again.
 */
#include "vantor/UI/UISwitchImage.h"

namespace Vantor::UI {

void UISwitchImage::Switch(bool on) {
    UIBaseSwitch::Switch(on);
    engine::Image* image = img.Get();
    if (!image)
        return;
    const std::string& sprite = on ? spriteOn : spriteOff;
    image->SetSprite(sprite);
    image->SetEnabled(!sprite.empty());
}

} // namespace Vantor::UI
