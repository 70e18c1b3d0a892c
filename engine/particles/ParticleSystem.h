#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

// How Stop treats the particles already out: cleared at once, or left to live out their lifetimes.
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle emitter without drawing: it keeps how many particles live and how long each has left, so effects can be
// timed and tested. One cycle lasts `duration` seconds and emits `emissionCount` particles spread evenly over it
// (the first at its start); each lives `startLifetime` seconds. A looping system starts a new cycle at the end of
// each; another stops emitting after one cycle and stops by itself once its last particle has died.
//
// Playing: emitting and/or holding particles since Play. Stop ends the emission; the particles already out live on
// (the system is then neither playing nor stopped) unless they are cleared. Stopped: nothing emitted and nothing left.
// The operations with `withChildren` act on this system and every particle system below its object.
//
// With `playOnAwake` the system plays from the start each time its object becomes active; a deactivated system
// stops and loses its particles. Time is the scaled game time, or the unscaled time with `useUnscaledTime`.
class ParticleSystem : public Component {
public:
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    int emissionCount = 10;
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    // Starts a stopped (or stopping) system at the start of a cycle; a playing one goes on. A system whose object is
    // inactive does not play.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
        Stop(withChildren, behavior == ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    // Removes every particle; the emission goes on.
    void Clear(bool withChildren = true);
    // Has particles, or is playing and will emit more. (This hides Object::IsAlive, the test of being destroyed;
    // name that one in full.)
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return _state == State::Playing; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(_time); }
    // The seconds each live particle has left, oldest first.
    const std::vector<double>& RemainingLifetimes() const { return _particles; }

    // Moves the system on by `seconds` (Update calls it with the frame's time).
    void Simulate(double seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Stopping };

    std::vector<ParticleSystem*> Systems(bool withChildren) const;
    void PlaySelf();
    void StopSelf(bool clear);
    void ClearSelf();
    bool IsAliveSelf() const;
    // Emits the particles of the current cycle due at or before `until`, aged to the frame's end `frameEnd`.
    void EmitDue(double until, double frameEnd);
    void SettleState();

    State _state = State::Stopped;
    bool _emitting = false;
    double _time = 0.0;
    int _emitted = 0; // particles emitted in the current cycle
    std::vector<double> _particles;
};

} // namespace engine
