#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class TutorialUIItemPanel;

// Builds the tutorial's item panel under the play canvas, hidden: a window whose title counts what the player owns
// of the tab's category, and one tab each for facilities, products and staff.
class TutorialUIItemPanelBuilder {
public:
    static TutorialUIItemPanel* Build(engine::GameObject* canvas);
    // The keys of the table "UI" that the panel shows.
    static std::vector<std::string_view> TextKeys();
};
