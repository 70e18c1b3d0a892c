#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIPlayMainPanel;
class UIReconnectionRewardPopup;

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

    static Built Build(engine::GameObject* canvas);
    // The keys of the table "UI" the built panels show.
    static std::vector<std::string_view> TextKeys();
    // The catalogue's sprites the built panels show.
    static std::vector<std::string_view> SpriteKeys();
};
