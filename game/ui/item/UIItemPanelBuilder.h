#pragma once

#include "game/tables/shared/UIItemPanelTypes.h"

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIItemBaseView;
class UIItemPanel;

// Builds the item panel under the play canvas: the window, the four currency counters, one tab per category and,
// for each category that has one, its view in the panel's view area.
//
// A category's view is added in Views(): its builder makes the view under the view area it is given (which it may
// fill) and returns it; a category without a builder shows its tab with the title and counts only.
class UIItemPanelBuilder {
public:
    using ViewBuilder = UIItemBaseView* (*)(engine::GameObject* viewArea);
    struct View {
        UIItemPanelTypes::Category category;
        ViewBuilder build = nullptr;
    };

    static constexpr float Width = 1020.0f;
    static constexpr float Height = 1960.0f;

    static UIItemPanel* Build(engine::GameObject* canvas);
    // The tabs in order, with the builder of each one's view.
    static std::vector<View> Views();
    // The keys of the table "UI" that the panel and its views show.
    static std::vector<std::string_view> TextKeys();
};
