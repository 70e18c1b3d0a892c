#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UISpriteConfirmPanel;
class UINewspaperPopup;
class UIStaffStoryPopup;

// Builds the play scene's small popups under its canvas, hidden, through the panel kit and in the shipped style.
class UIPopupsBuilder {
public:
    static constexpr engine::Vector2 SpriteConfirmBoxSize{880.0f, 1180.0f};
    static constexpr engine::Vector2 PictureSize{280.0f, 280.0f};
    static constexpr std::string_view NewspaperSound = "sound/sfx/open_positionable_menu";

    static UISpriteConfirmPanel* BuildSpriteConfirm(engine::GameObject* canvas);
    static UINewspaperPopup* BuildNewspaper(engine::GameObject* canvas);
    static UIStaffStoryPopup* BuildStaffStory(engine::GameObject* canvas);
    // The keys of the table "UI" these popups show.
    static std::vector<std::string_view> TextKeys();
};
