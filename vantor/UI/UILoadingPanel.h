#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The panel shown while the play scene loads: a random background picture and the number of days since the player
// first played.
class UILoadingPanel : public Vantor::UI::UIPanel {
public:
    // Whole days from the player's first recorded time to `timeStamp` (Unix seconds of the game clock), recording
    // the first time now when none is stored; at least 0. The player data lives above the framework, so the game
    // hands this in (the user storage's GetDaysFromFirstTime).
    using DaysFromFirstTime = std::function<int(std::int64_t timeStamp)>;

    // Authored.
    engine::Handle<engine::Image> imgBackground;
    // Sprite keys to choose the background from; may be empty.
    std::vector<std::string> backgroundSprites;
    engine::Handle<engine::Text> txtDays;
    // A format with one placeholder {0} for the day count.
    Vantor::Localization::LocalizationData localDays;

    UILoadingPanel() = default;

    // Cleared by the engine's process reset.
    static void SetDaysFromFirstTime(DaysFromFirstTime source);

    void Open(CloseCallback cbClose) override;

private:
    static int DaysNow();

    static inline DaysFromFirstTime _daysFromFirstTime;
};
