#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// One clip sounding on a source, as a backend is told to play it.
struct AudioVoice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool oneShot = false;
    // Linear: the source's volume and mute, the one-shot's scale and the output group's gain together.
    float gain = 1.0f;
    float pitch = 1.0f;
    // Where in the clip to begin, in seconds.
    double startSeconds = 0.0;
    // The output group's path, empty for a source that outputs past the mixer.
    std::string groupPath;
};

} // namespace engine
