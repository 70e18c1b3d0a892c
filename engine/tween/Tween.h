#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenColor.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TweenCore;

// A handle to a running tween: a value driven through a getter and a setter from its start (read when the tween
// starts, after its delay) to its end over a duration, on scaled game time unless set to unscaled. Creating one
// starts it on the next `TweenManager::Update`. Copies share the tween; an empty handle is "no tween" and every
// call on it does nothing. The ease is DefaultEase (out-quad) unless set. A tween given a target object is killed
// without completing when that object is destroyed, and `TweenManager::Kill(target)` ends it with the others of
// that object; the transform shortcuts (`TransformTweens`) set their object as the target themselves.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    // A whole number (a counter on a label); each step is rounded to the nearest whole number and the last step is
    // exactly the end value.
    static Tween ToInt64(std::function<int64_t()> getter, std::function<void(int64_t)> setter, int64_t endValue,
                         float duration);
    static Tween ToColor(std::function<TweenColor()> getter, std::function<void(TweenColor)> setter,
                         TweenColor endValue, float duration);
    // Any colour type with float members r, g, b and a.
    template <class C>
    static Tween ToColor(std::function<C()> getter, std::function<void(C)> setter, C endValue, float duration) {
        return ToColor([getter] { return getter ? TweenColor::From(getter()) : TweenColor{}; },
                       [setter](TweenColor c) {
                           if (setter)
                               setter(c.To<C>());
                       },
                       TweenColor::From(endValue), duration);
    }
    // The alpha of anything that exposes it through a getter and a setter (a sprite renderer's colour, a canvas
    // group): the caller's setter keeps red, green and blue.
    static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                      float duration);
    // A punch of a vector value: see PunchTweenCore. `vibrato` swings (at least 1), `elasticity` from 0 to 1.
    static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);

    // Starts from this value instead of the value read at the start, and shows it at once. A value of another kind
    // than the tween's is ignored with a warning.
    Tween& From(float startValue);
    Tween& From(Vector2 startValue);
    Tween& From(Vector3 startValue);
    Tween& FromInt64(int64_t startValue);
    Tween& FromColor(TweenColor startValue);
    template <class C> Tween& FromColor(const C& startValue) { return FromColor(TweenColor::From(startValue)); }

    Tween& SetEase(Ease ease);
    // Seconds to wait before the start (before the first loop only).
    Tween& SetDelay(float seconds);
    // Plays `loops` times in all (-1: forever); Yoyo plays every second round backwards.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // Runs on unscaled time, unaffected by the time scale (a time scale of 0 does not hold it).
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(const Object* target);

    Tween& OnStart(Callback callback);
    // After every step that moved the value.
    Tween& OnUpdate(Callback callback);
    // At the end of every loop.
    Tween& OnStepComplete(Callback callback);
    // Once, when the last loop ends (or on Kill(true)); never when killed without completing.
    Tween& OnComplete(Callback callback);
    // Once, however the tween ends.
    Tween& OnKill(Callback callback);

    // Stops the tween where it is; with `complete` it first jumps to its end and calls the completion callback.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not yet ended: neither completed nor killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsValid() const { return _core != nullptr; }
    // Seconds played after the delay, and of one loop.
    float Elapsed() const;
    float Duration() const;
    int CompletedLoops() const;

    const std::shared_ptr<TweenCore>& Core() const { return _core; }
    bool operator==(const Tween& other) const { return _core == other._core; }

protected:
    static Tween Register(std::shared_ptr<TweenCore> core);

    std::shared_ptr<TweenCore> _core;
};

} // namespace engine
