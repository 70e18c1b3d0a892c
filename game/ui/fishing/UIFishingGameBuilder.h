#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"

#include <string_view>
#include <vector>

class UIFishingGamePopup;
class UIFishingResult;

// Builds the fishing game popup (gauge, zones, marker, the angler's picture, touch area, the fish's strength, the time
// and the three item slots) and its result popup on the play canvas, both hidden.
class UIFishingGameBuilder {
public:
    UIFishingGameBuilder() = delete;

    static constexpr float GaugeHeight = 900.0f;
    static constexpr float GaugeWidth = 120.0f;
    // The gauge's centre height; the column beside it holds the angler's picture on top and the touch area under
    // it, together as tall as the gauge.
    static constexpr float GaugeY = 20.0f;
    static constexpr engine::Vector2 ViewSize{520.0f, 320.0f};
    static constexpr engine::Vector2 ViewPosition{160.0f, GaugeY + (GaugeHeight - ViewSize.y) * 0.5f};
    static constexpr float ColumnGap = 20.0f;
    static constexpr int SlotCount = 3;

    static UIFishingGamePopup* Build(engine::GameObject* canvas);
    static UIFishingResult* BuildResult(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();
};
