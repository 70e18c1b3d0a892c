#pragma once

#include "game/objects/staff/StandingStaff.h"

#include "vantor/Camera/CameraSettings.h"
#include "vantor/Input/ITouchable.h"

#include <any>
#include <string_view>

class BaseBalloon;

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

// The aquarium's angler, the entry to the fishing game: during its work time it waits with its balloon shown, and a
// tap on it or its balloon opens the fishing popup. The popups hand it back with ExitFishing.
class FishingStaff : public StandingStaff, public ITouchable {
public:
    static constexpr std::string_view TypeName = "FishingStaff";

    // Authored with the template: the touch collider, the balloon, the point the fishing popups' picture camera
    // looks from and the size it shows.
    engine::Collider2D* touchCollider = nullptr;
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
    void OnClickBalloon();
    // Whether a panel's result is the not-ready notice's: that notice ends the fishing entry, while the fishing
    // popups proper end it themselves.
    static bool IsNoticeResult(const std::any& results);

    // ITouchable.
    int TouchableID() const override { return InstanceID(); }
    int SortingLayerID() const override { return MainSortingLayerID(); }
    void EnableTouchColliders(bool enable) override;
    bool IsTouchableState() const override { return true; }
    void OnInputPressed(engine::Vector2) override {}
    void OnInputReleased() override {}
    void OnInputTap(engine::Vector2) override { OnClickBalloon(); }
    void OnInputHold(engine::Vector2) override {}
    void OnInputDrag(engine::Vector2, engine::Vector2) override {}

protected:
    void WaitingInWorkTime_Enter() override;
    void WaitingInWorkTime_Exit() override;
    void Work_Enter() override;
    void Work_Exit() override { StopAnimation(ANIM_SPECIAL); }

private:
    Vantor::CameraUtility::CameraSettings _focusCameraSettings;
};
