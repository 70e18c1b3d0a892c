#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

class UIPlayMainPanel;
class UIReconnectionRewardPopup;

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace Vantor::UI {
class UIPanel;
}

// Builds the main panel with its HUDs, menus and notices, the mini map popup and the come-back gift popup under the
// play canvas, hidden.
class UIPlayMainPanelBuilder {
public:
    struct Built {
        UIPlayMainPanel* main = nullptr;
        Vantor::UI::UIPanel* miniMapPopup = nullptr;
        UIReconnectionRewardPopup* reconnectionRewardPopup = nullptr;
    };

    // A round picture button of the main screens with its label under it (none without `labelKey`, a key of the
    // table "UI") and, when asked, a hidden badge at its corner.
    struct IconButton {
        engine::Button* button = nullptr;
        engine::Image* image = nullptr;
        engine::Text* label = nullptr;
        engine::GameObject* badge = nullptr;
    };
    static constexpr float IconSide = 150.0f;

    static Built Build(engine::GameObject* canvas);
    static IconButton CreateIconButton(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                                       const char* sprite, const char* labelKey, bool withBadge,
                                       float side = IconSide);
    // The keys of the table "UI" the built panels show.
    static std::vector<std::string_view> TextKeys();
    // The catalogue's sprites the built panels show.
    static std::vector<std::string_view> SpriteKeys();
};
