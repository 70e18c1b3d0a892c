#pragma once

#include "engine/tween/TweenCore.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The timeline of a sequence: tweens and callbacks placed at times. Its own time runs linearly unless an ease is
// set; each child renders at its local time, so joined tweens run side by side and appended ones one after another.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() = default;

    double LoopDuration() const override { return _length; }

    // Each returns false (and logs) when the sequence has already started or the tween cannot be placed.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(double at, Callback callback);

    size_t ItemCount() const { return _items.size(); }

protected:
    void Apply(int loopIndex, double loopTime, float eased, bool backward) override;
    void Killed() override;
    Ease FallbackEase() const override { return Ease::Linear; }

private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;
        Callback callback;
        int firedLoop = -1;
    };

    bool CanAdd(std::string_view operation) const;
    bool Place(double at, const std::shared_ptr<TweenCore>& tween, std::string_view operation);
    void RenderForward(int loopIndex, double time);

    std::vector<Item> _items;
    double _length = 0.0;
    double _lastPlacedAt = 0.0;
    int _currentLoop = -1;
};

} // namespace engine
