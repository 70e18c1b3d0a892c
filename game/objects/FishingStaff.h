#pragma once

#include "engine/core/Component.h"

// The aquarium's fishing staff member as the fishing popups reach it, standing in until the staff are built: the
// game popup plays the fishing animation when it opens and lets the member go back to work when it closes.
class FishingStaff : public engine::Component {
public:
    void PlayFishingAnimation() { _isFishing = true; }
    void ExitFishing() { _isFishing = false; }
    bool IsFishing() const { return _isFishing; }

private:
    bool _isFishing = false;
};
