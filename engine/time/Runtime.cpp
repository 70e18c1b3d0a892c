#include "engine/time/Runtime.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/events/ProcessReset.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Application.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UILayout.h"
#include "engine/web/WebRequestManager.h"

#include <algorithm>
#include <map>
#include <thread>

namespace engine {
namespace {

constexpr int kMaxFixedStepsPerFrame = 8;

struct RuntimeData {
    int64_t fixedAccumulatorNs = 0;
    int nextHookId = 1;
    std::map<int, std::pair<Runtime::Hook, std::function<void()>>> hooks;
};

RuntimeData& Data() {
    static RuntimeData data;
    return data;
}

void RunHooks(Runtime::Hook which) {
    if (Data().hooks.empty())
        return;
    // A hook may add or remove hooks: the pass goes over those there were when it began.
    auto hooks = Data().hooks;
    for (auto& [id, entry] : hooks)
        if (entry.first == which && entry.second)
            entry.second();
}

} // namespace

void Runtime::Step(Seconds delta) {
    RuntimeData& d = Data();
    Time::AdvanceFrame(std::chrono::duration_cast<std::chrono::nanoseconds>(delta));
    RunHooks(Hook::BeginFrame);
    // The pointer events of the last frame become this frame's touches before anything reads them.
    InputSystem::Update();
    // Pointers reach the topmost widget before any component looks at the touches; without a canvas there is
    // nothing to route to, and the interface claims no pointer.
    if (Canvas::AnyEnabled())
        EventSystem::Process();
    WebRequestManager::Poll();
    // Asset loads and downloads complete here, so everything that runs this frame sees them done.
    Assets::Update();

    ObjectRegistry::RunPendingStarts();
    const int64_t fixedNs = Time::ToNanoseconds(Time::FixedDeltaTime());
    d.fixedAccumulatorNs += Time::ToNanoseconds(Time::DeltaTime());
    int steps = 0;
    while (fixedNs > 0 && d.fixedAccumulatorNs >= fixedNs) {
        d.fixedAccumulatorNs -= fixedNs;
        if (++steps > kMaxFixedStepsPerFrame) {
            // Far behind (a long stall): drop the backlog rather than spiral.
            d.fixedAccumulatorNs = 0;
            break;
        }
        ObjectRegistry::RunPhase(ObjectRegistry::Phase::FixedUpdate);
    }

    ObjectRegistry::RunPendingStarts();
    ObjectRegistry::RunPhase(ObjectRegistry::Phase::Update);
    RoutineScheduler::ResumePass();
    ObjectRegistry::RunPendingStarts();
    ObjectRegistry::RunPhase(ObjectRegistry::Phase::LateUpdate);
    // Tweens step after every component and routine has moved things, so they have the last word before drawing.
    TweenManager::Update();
    // Canvases fit the screen and layout groups place their children after everything moved this frame.
    if (Canvas::AnyEnabled())
        UILayout::Update();
    // Voices that played out end and volume changes reach the sound device.
    AudioSystem::Update();
    RunHooks(Hook::Render);

    ObjectRegistry::ProcessDestroys();
    SceneManager::ProcessPendingLoad();
    ObjectRegistry::ProcessDestroys();
    ObjectRegistry::ReleaseDestroyed();
    PlayerPrefs::CommitPending();
}

void Runtime::RunFrames(int frames, Seconds delta) {
    for (int i = 0; i < frames; ++i)
        Step(delta);
}

void Runtime::RunFor(Seconds total, Seconds delta) {
    if (delta.count() <= 0)
        return;
    const int64_t totalNs = std::chrono::duration_cast<std::chrono::nanoseconds>(total).count();
    const int64_t stepNs = std::chrono::duration_cast<std::chrono::nanoseconds>(delta).count();
    for (int64_t done = 0; done < totalNs; done += stepNs)
        Step(delta);
}

bool Runtime::RunUntil(const std::function<bool()>& predicate, int maxFrames, Seconds delta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        Step(delta);
    }
    return predicate();
}

uint64_t Runtime::RunRealTime(int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    uint64_t frames = 0;
    auto last = Clock::now();
    while (!Application::IsQuitRequested() && (maxFrames <= 0 || static_cast<int64_t>(frames) < maxFrames)) {
        int fps = Application::TargetFrameRate();
        if (fps <= 0)
            fps = 60;
        auto frameStart = Clock::now();
        // A stall (a debugger, a suspended laptop) counts as a quarter second at most.
        auto delta = std::min<Clock::duration>(frameStart - last, std::chrono::milliseconds(250));
        last = frameStart;
        Step(std::chrono::duration_cast<Seconds>(delta));
        ++frames;
        auto next = frameStart + std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    Shutdown();
    return frames;
}

int Runtime::AddHook(Hook hook, std::function<void()> fn) {
    RuntimeData& d = Data();
    int id = d.nextHookId++;
    d.hooks.emplace(id, std::make_pair(hook, std::move(fn)));
    return id;
}

void Runtime::RemoveHook(int id) { Data().hooks.erase(id); }

void Runtime::Shutdown() {
    Application::NotifyQuitting();
    SceneManager::Reset(true);
    RoutineScheduler::Clear();
    // Whatever was set up to the last moment lands before the process ends.
    PlayerPrefs::Save();
}

void Runtime::ResetAll() {
    SceneManager::Reset(false);
    RoutineScheduler::Clear();
    ObjectRegistry::Clear();
    Data().fixedAccumulatorNs = 0;
    Data().hooks.clear();
    Time::Reset();
    Application::Reset();
    ProcessReset::ResetAll();
}

} // namespace engine
