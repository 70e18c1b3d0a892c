#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Task.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Vantor::Sound {

// A player of layered music: every stem plays at once and sounds from its starting speed ratio on, fading in and
// out as the ratio changes. The first player made becomes the instance and survives scene loads; any later one
// destroys its own object.
class MusicPlayer : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Vantor.Sound.MusicPlayer";

    struct Stem {
        engine::Handle<engine::AudioSource> source;
        std::shared_ptr<engine::AudioClip> clip;
        // The speed ratio from which the stem sounds.
        float startingSpeedRatio = 0.0f;
    };

    static MusicPlayer* instance();

    // Kept for the authored object; nothing here uses it.
    std::shared_ptr<engine::AudioMixer> mixer;
    std::vector<Stem> stems;
    float maxVolume = 0.1f;

    void Awake() override;
    void Start() override;

    // Moves every stem's volume towards maxVolume (a stem whose starting ratio is at most `ratio`) or 0, by at most
    // 0.5 per second of game time.
    void UpdateVolumes(float ratio);
    void SetStem(int index, std::shared_ptr<engine::AudioClip> clip);
    std::shared_ptr<engine::AudioClip> GetStem(int index) const;

private:
    static engine::Handle<MusicPlayer>& InstanceSlot();
    engine::Routine RestartAllStems();
};

} // namespace Vantor::Sound
