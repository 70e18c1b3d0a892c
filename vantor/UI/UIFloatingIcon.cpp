/*
 * Sets the sprite between BeginShow and StartFloating, so the timer starts with the picture in
 * place; an absent image only skips the sprite.
 */
#include "vantor/UI/UIFloatingIcon.h"

#include <utility>

namespace Vantor::UI {

void UIFloatingIcon::Show(engine::Vector3 position, const std::string& icon, engine::Transform* trCamera,
                          std::function<void()> cbFinish) {
    BeginShow(position, std::move(cbFinish));
    if (engine::Image* image = imgIcon.Get())
        image->SetSprite(icon);
    StartFloating(trCamera);
}

} // namespace Vantor::UI
