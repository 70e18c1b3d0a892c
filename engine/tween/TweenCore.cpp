/*
 * Runs a tween's life from its delay to its end. Advance drives a stand-alone tween by elapsed
 * seconds, while RenderInSequence and RewindInSequence drive a child by its place on the
 * sequence's timeline; both paths use RenderPosition to turn a position into a loop and an eased
 * fraction for Apply. Endings go through FinishKill. Callbacks may kill the tween, so Advance,
 * Kill and RenderInSequence test _killed again after running them.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Frame times are summed in floating point: a tween of 1 s run in steps of 0.1 s must end on the tenth step.
constexpr double kEndSlack = 1e-9;

// Calls a copy: a callback may kill its own tween, which drops the stored callbacks while this one still runs.
void Call(const TweenCore::Callback& callback) {
    if (!callback)
        return;
    const TweenCore::Callback running = callback;
    running();
}

} // namespace

// Holds the object's life record weakly, so a tween does not keep it alive; null clears the
// target. The raw key serves only for the comparison in IsTarget.
void TweenCore::SetTarget(const Object* object) {
    _hasTarget = object != nullptr;
    _target = object ? std::weak_ptr<ObjectLife>(object->Life()) : std::weak_ptr<ObjectLife>();
    _targetKey = object ? object->Life().get() : nullptr;
}

bool TweenCore::IsTarget(const Object* object) const {
    return _hasTarget && object && object->Life().get() == _targetKey;
}

bool TweenCore::TargetGone() const {
    if (!_hasTarget)
        return false;
    auto life = _target.lock();
    // The record may outlive the object, so its object pointer is tested too.
    return !life || life->object == nullptr;
}

// Infinity makes the end tests fail for an endless tween, so it does not complete by itself.
double TweenCore::TotalDuration() const {
    if (loops < 0 && !inSequence)
        return std::numeric_limits<double>::infinity();
    return PlayedDuration();
}

void TweenCore::StartIfNeeded() {
    if (_started)
        return;
    // Set before the callback, so an onStart that calls Kill(true) does not start the tween again.
    _started = true;
    Startup();
    Call(onStart);
}

void TweenCore::RenderPosition(double position) {
    const double loopLength = LoopDuration();
    const Ease curve = ease == Ease::Unset ? FallbackEase() : ease;
    if (loopLength <= 0.0) {
        Apply(0, 0.0, 1.0f, false);
        return;
    }
    const double total = TotalDuration();
    // With a loop length of 2 and position 2.5, loop is 1 and inLoop 0.5. Restart then shows
    // fraction 0.25; Yoyo runs loop 1 backward and shows 1.5 / 2 = 0.75.
    int loop = static_cast<int>(std::floor(position / loopLength));
    double inLoop = position - loop * loopLength;
    if (position >= total - kEndSlack) {
        // The very end shows the end of the last loop, not the start of one more.
        loop = (loops < 1 ? 1 : loops) - 1;
        inLoop = loopLength;
    } else if (inLoop < 0.0) {
        inLoop = 0.0;
    }
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double local = backward ? loopLength - inLoop : inLoop;
    float fraction = static_cast<float>(local / loopLength);
    fraction = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    Apply(loop, local, Evaluate(curve, fraction), backward);
}

void TweenCore::Advance(double seconds) {
    if (_killed || paused || inSequence)
        return;
    if (TargetGone()) {
        Kill(false);
        return;
    }
    // The negated test also turns NaN into 0.
    if (!(seconds > 0.0))
        seconds = 0.0;
    // A negative value means the countdown is not loaded yet; it ends at exactly 0, so it is
    // loaded once.
    if (_delayLeft < 0.0)
        _delayLeft = delay > 0.0 ? delay : 0.0;
    if (_delayLeft > 0.0) {
        _delayLeft -= seconds;
        if (_delayLeft > kEndSlack)
            return;
        // Time beyond the delay is played at once: 0.5 left and a step of 0.7 gives 0.2.
        seconds = -_delayLeft;
        _delayLeft = 0.0;
    }
    StartIfNeeded();
    if (_killed)
        return;

    const double loopLength = LoopDuration();
    const double total = TotalDuration();
    int loopsDone = 0;
    if (loopLength <= 0.0) {
        // Nothing to animate: the end is shown at once.
        RenderPosition(0.0);
        // An endless tween without length counts no loops and does not complete; it shows its end
        // at each update until killed.
        loopsDone = loops < 0 ? 0 : (loops < 1 ? 1 : loops);
        _position = 0.0;
    } else {
        _position += seconds;
        if (_position > total)
            _position = total;
        RenderPosition(_position);
        const bool atEnd = _position >= total - kEndSlack;
        loopsDone = atEnd ? (loops < 1 ? 1 : loops) : static_cast<int>(std::floor(_position / loopLength));
    }
    if (_killed)
        return;
    Call(onUpdate);
    // One long step may end several loops: at a loop length of 1, going from 0.5 to 2.5 calls
    // onStepComplete twice.
    while (!_killed && _completedLoops < loopsDone) {
        ++_completedLoops;
        Call(onStepComplete);
    }
    if (_killed)
        return;
    if (loops >= 0 && (loopLength <= 0.0 || _position >= total - kEndSlack)) {
        // Marked first, so Kill(true) inside onComplete does not complete it a second time.
        _complete = true;
        Call(onComplete);
        FinishKill();
    }
}

void TweenCore::Kill(bool complete) {
    if (_killed)
        return;
    // With the target gone the jump is skipped, since it would call the setter, and onComplete
    // stays silent too.
    if (complete && !_complete && !TargetGone()) {
        StartIfNeeded();
        if (_killed)
            return;
        const double loopLength = LoopDuration();
        if (loops < 0 && loopLength > 0.0) {
            // A tween that loops forever completes at the end of the loop it is in.
            const double loopEnd = (std::floor(_position / loopLength) + 1.0) * loopLength;
            // Length 2 at position 3 gives loopEnd 4 and loop 1; under Yoyo that loop runs
            // backward, so it ends on eased 0, the start.
            const int loop = static_cast<int>(loopEnd / loopLength) - 1;
            const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
            Apply(loop, backward ? 0.0 : loopLength, backward ? 0.0f : 1.0f, backward);
            _position = loopEnd;
        } else {
            _position = TotalDuration();
            RenderPosition(_position);
        }
        if (_killed)
            return;
        _complete = true;
        Call(onComplete);
    }
    FinishKill();
}

void TweenCore::Abandon() {
    if (_killed)
        return;
    // Set before FinishKill so that a sequence's Killed sees it and abandons its children too.
    // With the callbacks cleared first, not even onKill runs.
    _abandoned = true;
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    FinishKill();
}

void TweenCore::FinishKill() {
    if (_killed)
        return;
    // Set first, so a Kill from inside onKill returns at once.
    _killed = true;
    Killed();
    Call(onKill);
    // Callbacks hold captures (often the handle of this very tween); dropping them breaks the cycle.
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

void TweenCore::RenderInSequence(double local, bool backward) {
    if (_killed || TargetGone())
        return;
    // Going forward a tween waits for its place; going back it is left alone until it has played.
    if (backward ? !_started : local < delay)
        return;
    // With a delay of 0.5, local 0.8 is played position 0.3; outside its span the child is held at
    // the nearer end. An unchanged position is skipped, so a finished child stops writing and
    // leaves the value to others.
    const double played = PlayedDuration();
    double at = local - delay;
    at = at < 0.0 ? 0.0 : (at > played ? played : at);
    if (at == _sequenceLocal)
        return;
    StartIfNeeded();
    if (_killed)
        return;
    const double previous = _sequenceLocal;
    _sequenceLocal = at;
    _position = at;
    RenderPosition(at);
    if (_killed)
        return;
    Call(onUpdate);
    const double loopLength = LoopDuration();
    const bool atEnd = at >= played - kEndSlack;
    const int loopsDone =
        atEnd ? (loops < 1 ? 1 : loops) : (loopLength > 0.0 ? static_cast<int>(std::floor(at / loopLength)) : 0);
    while (!_killed && !backward && _completedLoops < loopsDone) {
        ++_completedLoops;
        Call(onStepComplete);
    }
    // Completes once per round, going forward only, and without a kill: the sequence may still
    // play the child back or rewind it.
    if (!_killed && atEnd && at > previous && !_sequenceCompleteCalled) {
        _sequenceCompleteCalled = true;
        _complete = true;
        Call(onComplete);
    }
}

void TweenCore::RewindInSequence() {
    if (_killed || !_started || TargetGone())
        return;
    _position = 0.0;
    RenderPosition(0.0);
    // Played positions are not negative, so the next round's first render is not skipped. _started
    // stays set, so Startup and onStart do not run again.
    _sequenceLocal = -1.0;
    _sequenceCompleteCalled = false;
    _completedLoops = 0;
    _complete = false;
}

} // namespace engine
