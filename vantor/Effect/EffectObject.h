#pragma once

#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"

#include <functional>
#include <string_view>

namespace engine {
class ParticleSystem;
}

// The component on every effect template. Once played it looks at its particle systems every endCheckInterval
// seconds of game time and, when none of them is alive any more, reports the end so that the effect goes back to its
// pool. An interval of 0 or below never ends the effect by itself: its owner stops it.
class EffectObject : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EffectObject";

    float endCheckInterval = 0.5f;

    void Awake() override;

    // Activates the object and, with a positive interval, starts watching for the end; cbFinish is called once when
    // the particles have died out.
    void Play(std::function<void()> cbFinish);
    // Forgets the end check. The object stays active: returning it to its pool deactivates it.
    void Stop();

    bool IsCheckingEnd() const { return _checkEnd.IsRunning(); }
    engine::ParticleSystem* RootParticleSystem() const { return _rootParticleSystem; }

private:
    engine::Routine CheckEndRoutine(std::function<void()> cbFinish);
    bool IsAnyParticleAlive() const;

    engine::ParticleSystem* _rootParticleSystem = nullptr;
    engine::RoutineHandle _checkEnd;
};
