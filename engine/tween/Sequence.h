#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of tweens and callbacks on one timeline. Append places a tween after everything added so far, Join
// runs it alongside the tween added last, Insert places it at a time; intervals add waiting time and callbacks run
// when the timeline reaches their place. Tweens added to a sequence are driven by it alone (their own handles still
// read their state), and nothing can be added once it has started. Its own timeline runs linearly unless an ease is
// set; loops, delay, time kind, target and callbacks work as on any tween.
class Sequence : public Tween {
public:
    Sequence() = default;

    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

} // namespace engine
