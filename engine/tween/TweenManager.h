#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

class TweenCore;

// Every running tween and sequence of the process. The frame loop calls `Update` once per frame, after the
// components' Update; each tween advances by that frame's scaled or unscaled time. A tween whose target object has
// been destroyed is killed without completing before it would touch the object again.
class TweenManager {
public:
    // Advances every tween by this frame's time. A second call in the same frame does nothing.
    static void Update();

    // Registers a new tween (the handles do this when they create one).
    static void Add(std::shared_ptr<TweenCore> tween);
    // Lets go of a tween without killing it (a sequence takes it over).
    static void Remove(const TweenCore* tween);

    // Kills every tween whose target is `target`; returns how many. With `complete` each jumps to its end first.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens registered and not yet killed (sequences count once, their children not at all).
    static int ActiveCount();
    static bool IsTweening(const Object* target);

    // Drops every tween without callbacks (process reset).
    static void Clear();
};

} // namespace engine
