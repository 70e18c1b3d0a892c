#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIGamblePanel;
class UIGambleResultPopup;

// Builds the plaza gamble's panel (tickets held, chances left today, the count chosen with its steps, start) and its
// result popup (the coin, the prize cells and the cover) on the play canvas, both hidden.
class UIGamblePanelBuilder {
public:
    UIGamblePanelBuilder() = delete;

    // One cell per prize of the largest gamble.
    static constexpr int ResultCells = 12;
    static constexpr int ResultCellsPerRow = 4;

    static UIGamblePanel* Build(engine::GameObject* canvas);
    static UIGambleResultPopup* BuildResult(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();
};
