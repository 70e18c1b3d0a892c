#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <functional>
#include <memory>

namespace engine {

// The running state of one tween or sequence: timing, loops, ease, callbacks and the object it belongs to. Derived
// cores say what a position on the timeline means (a value, a punch, the children of a sequence). Handles (`Tween`,
// `Sequence`) share it; the `TweenManager` advances the cores that are not inside a sequence.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    using Callback = std::function<void()>;

    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Seconds of one loop.
    virtual double LoopDuration() const { return duration; }
    // Seconds of every loop together; infinite loops count as one (what a sequence reserves for it).
    double PlayedDuration() const { return LoopDuration() * (loops < 1 ? 1 : loops); }
    // Delay and every loop: the room the tween takes inside a sequence.
    double Span() const { return delay + PlayedDuration(); }

    // Advances by one frame's seconds (the manager chooses scaled or unscaled time). Waits out the delay, starts,
    // moves through the loops and completes; does nothing while paused, killed or inside a sequence.
    void Advance(double seconds);
    // Stops the tween. With `complete` it first jumps to its end and calls the completion callback.
    void Kill(bool complete);

    // Renders the tween at `local` seconds from where a sequence placed it (its delay included). Going forward it
    // waits until its place is reached and starts there; it calls the per-step callback when its time changed and
    // the completion callback once when its end is reached going forward. Rewinding puts a started tween back to its
    // start without callbacks, ready to play again.
    void RenderInSequence(double local, bool backward);
    void RewindInSequence();

    // Ends the tween without calling anything (its kill callback included): for a process reset, when the objects
    // the callbacks would reach are already gone.
    void Abandon();
    bool IsAbandoned() const { return _abandoned; }

    // The object whose destruction ends the tween; none for a free tween.
    void SetTarget(const Object* object);
    bool HasTarget() const { return _hasTarget; }
    bool IsTarget(const Object* object) const;
    // True when the tween had a target and it has been destroyed: the tween must not touch it again.
    bool TargetGone() const;

    bool IsKilled() const { return _killed; }
    bool IsStarted() const { return _started; }
    bool IsComplete() const { return _complete; }
    double Elapsed() const { return _position; }
    int CompletedLoops() const { return _completedLoops; }

    // Settings, set through the handles before the tween starts.
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    bool inSequence = false;

    Callback onStart;
    Callback onUpdate;
    Callback onStepComplete;
    Callback onComplete;
    Callback onKill;

protected:
    // Reads the start values (the first time the tween runs).
    virtual void Startup() {}
    // Shows the tween at `loopTime` seconds into a loop, `eased` being the eased fraction of the loop.
    virtual void Apply(int loopIndex, double loopTime, float eased, bool backward) = 0;
    // Called once as the tween is killed, before its kill callback.
    virtual void Killed() {}
    // The ease used when none is set.
    virtual Ease FallbackEase() const { return DefaultEase; }

private:
    void StartIfNeeded();
    void RenderPosition(double position);
    void FinishKill();
    double TotalDuration() const;

    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _abandoned = false;
    bool _hasTarget = false;
    std::weak_ptr<ObjectLife> _target;
    const ObjectLife* _targetKey = nullptr;
    double _delayLeft = -1.0; // below 0: not yet taken from `delay`
    double _position = 0.0;   // seconds played after the delay
    int _completedLoops = 0;
    double _sequenceLocal = -1.0;
    bool _sequenceCompleteCalled = false;
};

} // namespace engine
