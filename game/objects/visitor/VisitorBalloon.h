#pragma once

#include "game/objects/BaseBalloon.h"
#include "game/tables/EmotionalBalloonTableCodes.h"

#include "engine/routine/RoutineHandle.h"

#include <string>

// The balloon of a flower buyer or an aquarium visitor: the order picture, which the player may click, or an
// emotion, which cannot be clicked. It stays active: it is hidden by switching its button, image and animator off,
// and a timed show hides it again on its own.
class VisitorBalloon : public BaseBalloon {
public:
    void SetOrderFlowers(std::string sprite) { _sprOrder = std::move(sprite); }
    const std::string& OrderSprite() const { return _sprOrder; }

    // The order picture, clickable. A show time above 0 hides the balloon that many seconds after it starts (at the
    // end of the bounce when the time is no longer than the bounce); 0 or less keeps it up.
    void ShowOrder(float showTime);
    // The emotion's sprite, not clickable.
    void ShowEmotion(EmotionalBalloon::Code code, float showTime);
    void Show(const std::string& sprite, float showTime);
    void Hide() override;

    bool IsShowing() const;
    bool IsHideWaiting() const { return _hideWait.IsRunning(); }

private:
    void StopHideWait();

    std::string _sprOrder;
    engine::RoutineHandle _hideWait;
};
