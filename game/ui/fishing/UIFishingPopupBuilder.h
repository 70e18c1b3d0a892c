#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIFishingPopup;
class UIFishingLevelUpPopup;

// Builds the fishing preparation popup (the angler's picture, the bait, line and stone slots, the item grid and the
// start button) and the fishing level-up popup (level picture, the two experience bars, the fish grid, reset and
// submit) on the play canvas, both hidden.
class UIFishingPopupBuilder {
public:
    UIFishingPopupBuilder() = delete;

    static UIFishingPopup* Build(engine::GameObject* canvas);
    static UIFishingLevelUpPopup* BuildLevelUp(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();
};
