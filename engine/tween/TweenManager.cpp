/*
 * Keeps one process-wide list of shared tweens and advances it once per frame. Update and the kill
 * calls walk a copy of the list, so callbacks may add, kill or hand over tweens meanwhile. Entries
 * that are killed or inside a sequence are skipped by those walks and erased later by compaction,
 * which waits until no update is running.
 */
#include "engine/tween/TweenManager.h"

#include "engine/events/ProcessReset.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine {
namespace {

struct ManagerData {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    // The maximum stands for no frame updated yet, so frame 0 is not mistaken for a repeat.
    uint64_t lastFrame = std::numeric_limits<uint64_t>::max();
    int updating = 0;
    bool resetRegistered = false;
};

ManagerData& Data() {
    static ManagerData data;
    if (!data.resetRegistered) {
        // Set before registering, so a later call to this function, including the one Clear makes,
        // cannot register a second reset callback.
        data.resetRegistered = true;
        ProcessReset::Register([] { TweenManager::Clear(); });
    }
    return data;
}

void Compact(ManagerData& d) {
    // A kill made from a callback during Update leaves its entry here; Update compacts once the
    // counter is back to 0.
    if (d.updating > 0)
        return;
    std::erase_if(d.tweens, [](const std::shared_ptr<TweenCore>& t) { return !t || t->IsKilled() || t->inSequence; });
}

// A copy of the list, so that callbacks may add, kill or take tweens while the list is walked.
std::vector<std::shared_ptr<TweenCore>> Snapshot() {
    return Data().tweens;
}

} // namespace

void TweenManager::Update() {
    ManagerData& d = Data();
    if (d.lastFrame == Time::FrameCount())
        return;
    d.lastFrame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    ++d.updating;
    // The copied pointers keep each tween alive through its turn. A tween added during the walk
    // first advances in the next frame.
    for (auto& tween : Snapshot())
        if (!tween->IsKilled() && !tween->inSequence)
            tween->Advance(tween->unscaled ? unscaled : scaled);
    --d.updating;
    Compact(d);
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (tween)
        Data().tweens.push_back(std::move(tween));
}

void TweenManager::Remove(const TweenCore* tween) {
    ManagerData& d = Data();
    if (d.updating > 0)
        return; // the walk skips it (it is marked as in a sequence) and the compaction drops it
    std::erase_if(d.tweens, [tween](const std::shared_ptr<TweenCore>& t) { return t.get() == tween; });
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target)
        return 0;
    int killed = 0;
    for (auto& tween : Snapshot()) {
        if (!tween->IsKilled() && !tween->inSequence && tween->IsTarget(target)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    Compact(Data());
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (auto& tween : Snapshot()) {
        if (!tween->IsKilled() && !tween->inSequence) {
            tween->Kill(complete);
            ++killed;
        }
    }
    Compact(Data());
    return killed;
}

int TweenManager::ActiveCount() {
    const auto& tweens = Data().tweens;
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
        return !t->IsKilled() && !t->inSequence;
    }));
}

bool TweenManager::IsTweening(const Object* target) {
    const auto& tweens = Data().tweens;
    return std::any_of(tweens.begin(), tweens.end(), [target](const std::shared_ptr<TweenCore>& t) {
        return !t->IsKilled() && !t->inSequence && t->IsTarget(target);
    });
}

void TweenManager::Clear() {
    ManagerData& d = Data();
    // The list is moved out first, so the shared list is already empty while the tweens are
    // abandoned.
    auto tweens = std::move(d.tweens);
    d.tweens.clear();
    for (auto& tween : tweens)
        tween->Abandon();
    // Lets the next Update run even if the frame count repeats a number seen before the reset.
    d.lastFrame = std::numeric_limits<uint64_t>::max();
}

} // namespace engine
