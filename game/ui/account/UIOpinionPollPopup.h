#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>

// Asks whether the player enjoys the game; either answer opens the review request over it, and the poll closes only
// when the review request ends with the review chosen. No result.
class UIOpinionPollPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIOpinionPollPopup";

    // Authored.
    engine::Handle<engine::Button> btnNo;
    engine::Handle<engine::Button> btnYes;

    void Awake() override;
    void OnClickAnswer(bool isPositive);
};
