#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIDevelopPanel;

// Builds the developer panel under the play canvas, hidden, through the panel kit: a card over the top of the
// screen that leaves the main menu's buttons free, so the developer button can hide it again. Only developer builds
// have the panel; its texts are shipped with every build.
class UIDevelopPanelBuilder {
public:
#ifdef PETALTOWN_DEV_TOOLS
    static UIDevelopPanel* Build(engine::GameObject* canvas);
#endif
    // The keys of the table "UI" the panel shows.
    static std::vector<std::string_view> TextKeys();
};
