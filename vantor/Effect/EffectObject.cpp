/*
 * Watches an effect's particles with a polling coroutine and reports their end. Play activates the
 * object, drops an earlier watch and starts a new one, while Stop cancels the watch without
 * calling the callback.
 */
#include "vantor/Effect/EffectObject.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"

void EffectObject::Awake() {
    _rootParticleSystem = GetComponent<engine::ParticleSystem>();
}

void EffectObject::Play(std::function<void()> cbFinish) {
    gameObject().SetActive(true);
    // A replay restarts the watch rather than running two.
    Stop();
    if (endCheckInterval > 0.0f)
        _checkEnd = StartRoutine(CheckEndRoutine(std::move(cbFinish)));
}

void EffectObject::Stop() {
    if (_checkEnd.IsRunning())
        StopRoutine(_checkEnd);
    _checkEnd.Reset();
}

bool EffectObject::IsAnyParticleAlive() const {
    // The qualified call picks the base class's check, not the particle one used on the next line.
    if (_rootParticleSystem && _rootParticleSystem->Object::IsAlive())
        return _rootParticleSystem->IsAlive(true);
    // Without a system on the object itself, the ones below it still count.
    for (const engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        if (system->IsAlive(false))
            return true;
    return false;
}

engine::Routine EffectObject::CheckEndRoutine(std::function<void()> cbFinish) {
    // The check comes before the wait, so an effect without live particles ends at once. Otherwise
    // the end is noticed up to one interval late: with 0.5, particles that die at 0.6 s are
    // noticed at about 1.0 s.
    while (IsAnyParticleAlive()) {
        engine::WaitForSeconds wait{static_cast<double>(endCheckInterval)};
        co_await wait;
    }
    if (cbFinish)
        cbFinish();
    Stop();
}
