#pragma once

#include "vantor/Sound/SoundController.h"

#include "engine/core/Component.h"

namespace Vantor::Sound {

// Routes every audio source on its object to the mixer group of that name when the object starts.
class AssignAudioOutputChannel : public engine::Component {
public:
    SoundController::MixerGroup group = SoundController::MixerGroup::Master;

    void Start() override;
};

} // namespace Vantor::Sound
