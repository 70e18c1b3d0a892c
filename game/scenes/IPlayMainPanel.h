#pragma once

#include "game/scenes/IGuideNotification.h"

// The play scene's main panel as the world sees it.
class IPlayMainPanel {
public:
    virtual ~IPlayMainPanel() = default;

    // Plays the focus animation on the manual (true) or the advert (false) visitor-call button.
    virtual void FocusCallMenu(bool manualCall) = 0;
    // The panel's guide notices.
    virtual IGuideNotification& GuideNotification() = 0;
};
