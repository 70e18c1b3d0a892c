#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <vector>

// The parts every play panel is built from, in reference units of the 1080 x 2160 canvas and in the shipped style
// (UIStyle): a window with its title and close button, and a row of equal cells for a grid list.
class UIPanelKit {
public:
    struct Window {
        // Covers the canvas and dims what is behind; the panel component goes here.
        engine::GameObject* root = nullptr;
        // The window's frame; `body` below the title bar holds the panel's content.
        engine::GameObject* frame = nullptr;
        engine::GameObject* body = nullptr;
        engine::Text* title = nullptr;
        engine::Button* close = nullptr;
    };

    static constexpr float TitleBarHeight = 140.0f;
    static constexpr engine::Vector2 CloseButtonSize{170.0f, 110.0f};

    // The window of `size` centred on the canvas, animated; the title shows the localised text. Assemble it inside
    // an engine::SpawnBatch with the panel, then call AttachClose.
    static Window CreateWindow(engine::GameObject* canvas, const std::string& name, engine::Vector2 size,
                               const Vantor::Localization::LocalizationData& title);
    // The window's close button closes the panel.
    static void AttachClose(const Window& window, Vantor::UI::UIPanel& panel);

    // `count` cells of `cellSize` side by side, `spacing` apart and centred in `parent`, named "Cell 0", "Cell 1", ...
    static std::vector<engine::GameObject*> CreateGridRow(engine::GameObject* parent, int count,
                                                          engine::Vector2 cellSize, float spacing);
};
