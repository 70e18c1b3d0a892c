// A drawn frame: the busy play scene of BusyPlayScene with the real interface, the main panel and the store's
// package list open over it, drawn at 540 x 1080 in memory by SDL's software renderer. Each frame's time (the world,
// the interface and the drawing) is printed as its median and its worst beside the goal.

#include "BusyPlayScene.h"
#include "QuietLog.h"

#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"

#include "engine/log/Log.h"
#include "engine/sdl/WindowSession.h"
#include "engine/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A quarter of a 60 fps frame: a phone's core is slower than this machine's, and the frame has more to do.
constexpr double kDrawnFrameGoal = 4e-3;
// The buyers walk in and the panels finish opening before the frames are measured.
constexpr int kDrawnWarmUpFrames = 300;

void BM_DrawnBusyFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    QuietLog quiet;
    BusyPlayScene scene;
    if (!scene.WriteSavedPlayer()) {
        state.SkipWithError(scene.Problem().c_str());
        return;
    }
    engine::WindowSession session;
    engine::WindowSessionOptions options;
    options.audio = false;
    if (!session.Start(options) || !session.GetWindow().IsOffscreen()) {
        state.SkipWithError("the offscreen window did not open");
        return;
    }
    PlaySceneBuilder::Options sceneOptions;
    sceneOptions.buildInterface = [] { PlayUIBuilder::Build(); };
    scene.SetSceneOptions(sceneOptions);
    if (!scene.StartToPlaying() || !scene.FillWithVisitors()) {
        state.SkipWithError(scene.Problem().empty() ? "the busy scene did not start" : scene.Problem().c_str());
        session.Stop();
        return;
    }
    PlayUIManager* hub = PlayUIManager::Instance();
    if (hub == nullptr) {
        state.SkipWithError("the play interface was not built");
        session.Stop();
        return;
    }
    hub->OpenStorePanel(Store::Category::Package, nullptr);
    for (int i = 0; i < kDrawnWarmUpFrames; ++i) {
        scene.KeepBusy();
        engine::Runtime::Step();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scene.KeepBusy();
        engine::Runtime::Step();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        frames.push_back(took);
        state.SetIterationTime(took);
    }
    session.Stop();
    std::sort(frames.begin(), frames.end());
    state.counters["drawn"] = static_cast<double>(session.FramesDrawn());
    state.counters["median"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["worst"] = frames.empty() ? 0.0 : frames.back();
    state.counters["goal"] = kDrawnFrameGoal;
}

BENCHMARK(BM_DrawnBusyFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

} // namespace
