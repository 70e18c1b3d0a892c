#include "engine/tween/SequenceCore.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SequenceCore::CanAdd(std::string_view operation) const {
    if (IsStarted() || IsKilled()) {
        Log::Warning(Format("Sequence::{0}: the sequence has already started; nothing is added", operation));
        return false;
    }
    return true;
}

bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween, std::string_view operation) {
    if (!CanAdd(operation))
        return false;
    if (!tween || tween.get() == this) {
        Log::Warning(Format("Sequence::{0}: no tween to add", operation));
        return false;
    }
    if (tween->inSequence || tween->IsStarted() || tween->IsKilled()) {
        Log::Warning(Format("Sequence::{0}: the tween is already running, ended or in a sequence", operation));
        return false;
    }
    if (!std::isfinite(at) || at < 0.0)
        at = 0.0;
    // The sequence drives the tween from now on; the manager lets it be.
    tween->inSequence = true;
    TweenManager::Remove(tween.get());
    _items.push_back(Item{at, tween, nullptr, -1});
    _lastPlacedAt = at;
    _length = std::max(_length, at + tween->Span());
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Place(_length, tween, "Append");
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Place(_lastPlacedAt, tween, "Join");
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    return Place(at, tween, "Insert");
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanAdd("AppendInterval"))
        return false;
    if (std::isfinite(seconds) && seconds > 0.0)
        _length += seconds;
    return true;
}

bool SequenceCore::AppendCallback(Callback callback) {
    return InsertCallback(_length, std::move(callback));
}

bool SequenceCore::InsertCallback(double at, Callback callback) {
    if (!CanAdd("InsertCallback"))
        return false;
    if (!std::isfinite(at) || at < 0.0)
        at = 0.0;
    _items.push_back(Item{at, nullptr, std::move(callback), -1});
    _length = std::max(_length, at);
    return true;
}

void SequenceCore::RenderForward(int loopIndex, double time) {
    // Children and callbacks in the order they were added, so a later child on the same value wins.
    for (size_t i = 0; i < _items.size() && !IsKilled(); ++i) {
        Item& item = _items[i];
        if (item.tween) {
            item.tween->RenderInSequence(time - item.at, false);
        } else if (time >= item.at && item.firedLoop != loopIndex) {
            item.firedLoop = loopIndex;
            if (item.callback) {
                // The callback may add to nothing, but it may kill the sequence: copy it before the call.
                auto callback = item.callback;
                callback();
            }
        }
    }
}

void SequenceCore::Apply(int loopIndex, double, float eased, bool backward) {
    const double time = _length > 0.0 ? eased * _length : 0.0;
    if (loopIndex != _currentLoop) {
        if (_currentLoop >= 0 && loopType == LoopType::Restart) {
            // Finish the loop that was left (its last callbacks included), then rewind every child, latest first,
            // so each value is back at its start before the next round plays.
            RenderForward(_currentLoop, _length);
            for (auto it = _items.rbegin(); it != _items.rend() && !IsKilled(); ++it)
                if (it->tween)
                    it->tween->RewindInSequence();
        }
        _currentLoop = loopIndex;
    }
    if (IsKilled())
        return;
    if (!backward) {
        RenderForward(loopIndex, time);
        return;
    }
    // Going back (a yoyo round), the latest children are undone first and callbacks stay silent.
    for (auto it = _items.rbegin(); it != _items.rend() && !IsKilled(); ++it)
        if (it->tween)
            it->tween->RenderInSequence(time - it->at, true);
}

void SequenceCore::Killed() {
    for (Item& item : _items) {
        if (item.tween && IsAbandoned())
            item.tween->Abandon();
        else if (item.tween)
            item.tween->Kill(false);
        item.callback = nullptr;
    }
}

} // namespace engine
