#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "vantor/Effect/FXController.h"
#include "vantor/Effect/SFXController.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The named effect sets of one object ("FxSpawn", "FxTouch", ...): each set is a list of particle effects of the
// FXController and at most one sound of the SFXController, played or stopped as a whole. Assemble it inside an
// engine::SpawnBatch so that the authored fields are set before it awakes.
class EffectSetController : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EffectSetController";

    struct EffectSet {
        std::string name;
        // Effect names of the FXController, played in this order.
        std::vector<std::string> fxNames;
        // A clip name of the SFXController; empty for a set without a sound.
        std::string sfxName;
    };

    // Authored. Unset controllers are the ones on the same object.
    engine::Handle<FXController> fxController;
    engine::Handle<SFXController> sfxController;
    std::vector<EffectSet> sets;

    void Awake() override;

    void Load();
    // Plays every effect of the set at `position` (world space), then its sound.
    void Play(const std::string& name, engine::Vector3 position);
    void PlayFx(const std::string& name, engine::Vector3 position);
    void PlaySfx(const std::string& name);
    // Stops every effect of the set and, when it has a sound, every sound of the sound controller.
    void Stop(const std::string& name);
    void StopFx(const std::string& name);
    void StopSfx();
    void AllStop();

    bool HasSet(const std::string& name) const { return _dicSet.contains(name); }

private:
    const EffectSet* FindSet(const std::string& name, std::string_view operation) const;

    std::map<std::string, EffectSet> _dicSet;
};
