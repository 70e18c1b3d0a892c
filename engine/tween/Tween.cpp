/*
 * Creates tween cores and turns calls on a handle into changes of the shared core. The factories
 * normalise the duration, build a value or punch core and pass it to Register, which adds it to
 * TweenManager. Start value, delay, loops and the relative flag are accepted only until the tween
 * starts, while ease, time kind, target and pause can change later. An empty handle makes a call
 * do nothing or return a default.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/PunchTweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweenCore.h"

#include <cmath>

namespace engine {
namespace {

// A negative, infinite or NaN time becomes 0: as a duration it makes the tween show its end on its
// first step, as a delay it means no wait.
double Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
}

// The kind must match exactly: an int64_t start fits a ToInt64 tween but not a float one, and a
// sequence takes no start value, so a mismatch is logged. A tween that has started or ended is
// left alone silently.
template <class T> bool SetStartOf(const std::shared_ptr<TweenCore>& core, T startValue) {
    auto* value = dynamic_cast<ValueTweenCore<T>*>(core.get());
    if (!value) {
        Log::Warning("Tween::From: the start value is not of the tween's kind; ignored");
        return false;
    }
    if (value->IsStarted() || value->IsKilled())
        return false;
    value->SetStart(startValue);
    return true;
}

} // namespace

Tween Tween::Register(std::shared_ptr<TweenCore> core) {
    // Added before the move, which leaves core empty.
    TweenManager::Add(core);
    return Tween(std::move(core));
}

// The core keeps both functions, so what they capture must stay alive while the tween can run, or
// a target must end it first.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return Register(
        std::make_shared<ValueTweenCore<float>>(std::move(getter), std::move(setter), endValue, Seconds(duration)));
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                float duration) {
    return Register(
        std::make_shared<ValueTweenCore<Vector2>>(std::move(getter), std::move(setter), endValue, Seconds(duration)));
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                float duration) {
    return Register(
        std::make_shared<ValueTweenCore<Vector3>>(std::move(getter), std::move(setter), endValue, Seconds(duration)));
}

Tween Tween::ToInt64(std::function<int64_t()> getter, std::function<void(int64_t)> setter, int64_t endValue,
                     float duration) {
    return Register(
        std::make_shared<ValueTweenCore<int64_t>>(std::move(getter), std::move(setter), endValue, Seconds(duration)));
}

Tween Tween::ToColor(std::function<TweenColor()> getter, std::function<void(TweenColor)> setter, TweenColor endValue,
                     float duration) {
    return Register(std::make_shared<ValueTweenCore<TweenColor>>(std::move(getter), std::move(setter), endValue,
                                                                 Seconds(duration)));
}

Tween Tween::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                  float duration) {
    return To(std::move(getAlpha), std::move(setAlpha), endAlpha, duration);
}

Tween Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                   int vibrato, float elasticity) {
    return Register(std::make_shared<PunchTweenCore>(std::move(getter), std::move(setter), punch, Seconds(duration),
                                                     vibrato, elasticity));
}

Tween& Tween::From(float startValue) {
    if (_core)
        SetStartOf(_core, startValue);
    return *this;
}

Tween& Tween::From(Vector2 startValue) {
    if (_core)
        SetStartOf(_core, startValue);
    return *this;
}

Tween& Tween::From(Vector3 startValue) {
    if (_core)
        SetStartOf(_core, startValue);
    return *this;
}

Tween& Tween::FromInt64(int64_t startValue) {
    if (_core)
        SetStartOf(_core, startValue);
    return *this;
}

Tween& Tween::FromColor(TweenColor startValue) {
    if (_core)
        SetStartOf(_core, startValue);
    return *this;
}

// Allowed while running because RenderPosition reads the ease at every step; the value then jumps
// to the new curve at the same time fraction.
Tween& Tween::SetEase(Ease ease) {
    if (_core)
        _core->ease = ease;
    return *this;
}

// Set it before the first update, when Advance copies the delay into its countdown.
Tween& Tween::SetDelay(float seconds) {
    if (_core && !_core->IsStarted())
        _core->delay = Seconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (_core && !_core->IsStarted()) {
        // -5 becomes -1 and loops forever, 0 becomes 1 and plays once.
        _core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_core)
        _core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core && !_core->IsStarted())
        _core->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (_core)
        _core->SetTarget(target);
    return *this;
}

// A new callback replaces the earlier one. After the kill none is stored: FinishKill has already
// dropped them, so it would not run and its captures could keep the core alive. The other On calls
// follow the same rule.
Tween& Tween::OnStart(Callback callback) {
    if (_core && !_core->IsKilled())
        _core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (_core && !_core->IsKilled())
        _core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    if (_core && !_core->IsKilled())
        _core->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (_core && !_core->IsKilled())
        _core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (_core && !_core->IsKilled())
        _core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core)
        _core->Kill(complete);
}

// Holds back Advance only: Kill still works, and a child of a sequence is rendered whatever its
// own flag says.
void Tween::Pause() {
    if (_core)
        _core->paused = true;
}

void Tween::Play() {
    if (_core)
        _core->paused = false;
}

// Looks at the killed flag alone. A stand-alone tween is killed right after it completes, but a
// finished child of a sequence stays active, since the sequence may rewind it.
bool Tween::IsActive() const {
    return _core && !_core->IsKilled();
}

bool Tween::IsPlaying() const {
    return IsActive() && !_core->paused;
}

bool Tween::IsComplete() const {
    return _core && _core->IsComplete();
}

float Tween::Elapsed() const {
    return _core ? static_cast<float>(_core->Elapsed()) : 0.0f;
}

// For a sequence this is the timeline's length so far, which grows as items are added.
float Tween::Duration() const {
    return _core ? static_cast<float>(_core->LoopDuration()) : 0.0f;
}

int Tween::CompletedLoops() const {
    return _core ? _core->CompletedLoops() : 0;
}

} // namespace engine
