#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/sprite/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace Vantor::UI {

// The widgets the panel builders put together. Sizes and positions are reference units of the screen canvas
// (1080 x 2160).
class WidgetFactory {
public:
    // A screen canvas scaled from the reference resolution, drawn over the canvases of lower sorting orders.
    static engine::GameObject* CreateScreenCanvas(const std::string& name, int sortingOrder,
                                                  engine::GameObject* parent = nullptr);
    // A widget with a rect transform.
    static engine::GameObject* CreateWidget(const std::string& name, engine::GameObject* parent);
    // A widget that covers its parent.
    static engine::GameObject* CreateStretched(const std::string& name, engine::GameObject* parent);
    // A widget of `size` whose centre sits `position` from the centre of its parent.
    static engine::GameObject* CreateCentred(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                             engine::Vector2 position = {});

    static void Stretch(engine::RectTransform& rect);

    static engine::Image* AddImage(engine::GameObject& object, engine::Color color, const std::string& sprite = {});
    static engine::Text* AddText(engine::GameObject& object, int fontSize, engine::TextAnchor alignment,
                                 engine::Color color);
    // A button with a background image and a centred label covering it; `label` receives the label.
    static engine::Button* CreateButton(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                        engine::Vector2 position, engine::Color color, int fontSize,
                                        engine::Text** label = nullptr);
};

} // namespace Vantor::UI
