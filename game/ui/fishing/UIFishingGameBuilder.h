#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIFishingGamePopup;
class UIFishingResult;

// Builds the fishing game popup (gauge, zones, marker, touch area, the fish's strength, the time and the three item
// slots) and its result popup on the play canvas, both hidden.
class UIFishingGameBuilder {
public:
    UIFishingGameBuilder() = delete;

    static constexpr float GaugeHeight = 900.0f;
    static constexpr float GaugeWidth = 120.0f;
    static constexpr int SlotCount = 3;

    static UIFishingGamePopup* Build(engine::GameObject* canvas);
    static UIFishingResult* BuildResult(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();
};
