#pragma once

#include "game/objects/staff/StandingStaff.h"
#include "game/objects/staff/TouchableStaff.h"

#include "vantor/Camera/CameraSettings.h"

#include <any>
#include <string_view>

class BaseBalloon;

namespace engine {
class Transform;
}

// The aquarium's angler, the entry to the fishing game: during its work time it waits with its balloon shown, and a
// tap on it or its balloon opens the fishing popup. The popups hand it back with ExitFishing.
class FishingStaff : public TouchableStaff<StandingStaff> {
public:
    static constexpr std::string_view TypeName = "FishingStaff";

    // Authored with the template: the touch collider, the balloon, the point the fishing popups' picture camera
    // looks from and the size it shows.
    BaseBalloon* balloon = nullptr;
    engine::Transform* trFocusCamera = nullptr;
    float focusSize = 0.0f;

    // The fishing game work is the fishing itself: there is no behaviour to run.
    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::None; }
    void Spawn() override;

    // Where the fishing popups put their picture camera (position, and depth as its orthographic size).
    const Vantor::CameraUtility::CameraSettings& FocusCameraSettings() const { return _focusCameraSettings; }

    // Called by the fishing game popup when it opens.
    void PlayFishingAnimation() { PlayAnimation(ANIM_SPECIAL); }
    // The popups hand the member back: resting while on break, otherwise waiting for the next angler.
    void ExitFishing();
    // Only while waiting: the touch effect, then the fishing popup.
    void OnClickBalloon() override;
    // Whether a panel's result is the not-ready notice's: that notice ends the fishing entry, while the fishing
    // popups proper end it themselves.
    static bool IsNoticeResult(const std::any& results);

protected:
    void WaitingInWorkTime_Enter() override;
    void WaitingInWorkTime_Exit() override;
    void Work_Enter() override;
    void Work_Exit() override { StopAnimation(ANIM_SPECIAL); }

private:
    Vantor::CameraUtility::CameraSettings _focusCameraSettings;
};
