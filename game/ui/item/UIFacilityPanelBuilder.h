#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIFacilityPanel;

// Builds the facility panel under the play canvas: the facility's picture, name, description, what it gives and what
// it needs, and its buttons (buy, use, in use, release, buy with an advert).
class UIFacilityPanelBuilder {
public:
    static constexpr float Width = 960.0f;
    static constexpr float Height = 1560.0f;

    static UIFacilityPanel* Build(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();

private:
    static UIFacilityPanel* BuildShown(engine::GameObject* canvas);
};
