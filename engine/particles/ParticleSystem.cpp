/*
 * Runs a particle emitter as pure bookkeeping: a list of remaining lifetimes, a position in the
 * cycle and a count of what the cycle has emitted. Update feeds frame time to Simulate, which ages
 * the existing particles, lets EmitDue add the ones that fell due, and then calls SettleState. The
 * public operations with `withChildren` gather their targets through Systems and apply the
 * matching "Self" method to each.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The const_cast lets the const IsAlive share this list with the operations that modify the
// systems.
std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) const {
    if (!withChildren)
        return {const_cast<ParticleSystem*>(this)};
    std::vector<ParticleSystem*> systems = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    // Our own object's systems come first; make sure this one is there even while it is being destroyed.
    if (std::find(systems.begin(), systems.end(), this) == systems.end())
        systems.insert(systems.begin(), const_cast<ParticleSystem*>(this));
    return systems;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren))
        system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* system : Systems(withChildren))
        system->StopSelf(clear);
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren))
        system->ClearSelf();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* system : Systems(withChildren))
        if (system->IsAliveSelf())
            return true;
    return false;
}

void ParticleSystem::PlaySelf() {
    // A system already playing is left alone, so a second Play does not restart its cycle.
    if (!gameObject().activeInHierarchy() || !Object::IsAlive() || _state == State::Playing)
        return;
    _state = State::Playing;
    _emitting = true;
    _time = 0.0;
    _emitted = 0;
    // Written as a negation so that a NaN duration also takes this branch.
    if (!(duration > 0.0f)) {
        // Without a length there is no cycle to spread over: the whole emission comes at once, and only once.
        EmitDue(0.0, 0.0);
        _emitting = false;
        SettleState();
        return;
    }
    // The first particle is due at time zero, so it exists as soon as Play returns.
    EmitDue(0.0, 0.0);
}

void ParticleSystem::StopSelf(bool clear) {
    _emitting = false;
    if (clear)
        _particles.clear();
    // Stopping is only a passing state when no particles are left: SettleState turns it into
    // Stopped right away.
    if (_state != State::Stopped)
        _state = State::Stopping;
    SettleState();
}

void ParticleSystem::ClearSelf() {
    _particles.clear();
    SettleState();
}

bool ParticleSystem::IsAliveSelf() const {
    return _state != State::Stopped && (_emitting || !_particles.empty());
}

void ParticleSystem::SettleState() {
    if (_state != State::Stopped && !_emitting && _particles.empty())
        _state = State::Stopped;
}

void ParticleSystem::EmitDue(double until, double frameEnd) {
    // With 0.0 as the first argument, max yields 0.0 for a NaN duration too.
    const double cycle = std::max(0.0, static_cast<double>(duration));
    while (_emitted < emissionCount) {
        // A duration of 5 with 10 particles puts them at 0, 0.5, 1 and so on up to 4.5; none falls
        // on the cycle's end.
        double due = emissionCount > 0 ? cycle * _emitted / emissionCount : 0.0;
        if (due > until)
            break;
        // A particle due at 0.5 with a lifetime of 1 has 0.8 left in a frame ending at 0.7. One
        // that would already have died within the frame is counted as emitted but not stored.
        double remaining = static_cast<double>(startLifetime) - (frameEnd - due);
        if (remaining > 0.0)
            _particles.push_back(remaining);
        ++_emitted;
    }
}

void ParticleSystem::Simulate(double seconds) {
    // An infinite step has to be refused, since the loop below would never bring `end` under the
    // cycle's length.
    if (_state == State::Stopped || !(seconds > 0.0) || !std::isfinite(seconds))
        return;
    // Must come before the emission: EmitDue already ages new particles to the frame's end, and
    // they would otherwise lose the time twice.
    for (double& remaining : _particles)
        remaining -= seconds;
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](double r) { return r <= 0.0; }),
                     _particles.end());
    if (_emitting) {
        const double cycle = static_cast<double>(duration);
        double end = _time + seconds;
        if (!(cycle > 0.0)) {
            // The length was taken away while playing: what is left of the cycle comes at once.
            EmitDue(end, end);
            _emitting = false;
            SettleState();
            return;
        }
        // One long frame may span several cycles. At time 4 of a 5 second cycle, a step of 3 gives
        // end = 7: the first pass emits up to 5, then `end` becomes 2 and the second pass emits
        // the new cycle up to 2.
        while (true) {
            EmitDue(std::min(end, cycle), end);
            if (end < cycle) {
                _time = end;
                break;
            }
            if (!loop) {
                _time = cycle;
                _emitting = false;
                break;
            }
            // The next cycle begins where this one ended; its first particle is due at once.
            end -= cycle;
            _emitted = 0;
        }
    }
    SettleState();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable() {
    _emitting = false;
    _particles.clear();
    _state = State::Stopped;
    _time = 0.0;
}

} // namespace engine
