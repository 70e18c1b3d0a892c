#pragma once

#include "game/objects/BaseBalloon.h"
#include "game/tables/EmotionalBalloonTableCodes.h"

// A balloon that shows one emotion when asked, clickable, and is hidden by switching its object off: the disrupter's
// and the advert visitors' balloon.
class DefaultBalloon : public BaseBalloon {
public:
    // Authored: the emotion the button shows from the start; None leaves the button's sprite as authored.
    EmotionalBalloon::Code defaultCode = EmotionalBalloon::Code::None;

    void Initialize(ClickCallback cbClick) override;
    void ShowEmotion(EmotionalBalloon::Code code);
};
