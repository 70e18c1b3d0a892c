#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIPlayHostMainPanel;

// Builds the visit's main screen with the host's part of the top bar under the play canvas, hidden.
class UIPlayHostMainPanelBuilder {
public:
    static UIPlayHostMainPanel* Build(engine::GameObject* canvas);
    // The keys of the table "UI" the built panel shows.
    static std::vector<std::string_view> TextKeys();
    // The catalogue's sprites the built panel shows.
    static std::vector<std::string_view> SpriteKeys();
};
