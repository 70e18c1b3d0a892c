#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIOptionPanel;

// Builds the options panel with its language selector and coupon entry under the play canvas, hidden, through the
// panel kit.
class UIOptionPanelBuilder {
public:
    static UIOptionPanel* Build(engine::GameObject* canvas);
    // The keys of the table "UI" the panel shows.
    static std::vector<std::string_view> TextKeys();
};
