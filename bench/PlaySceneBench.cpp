// The world's speed: a frame of a busy play scene, the cold start to Playing, and the first frame back after seven
// days away, each over the busy player of BusyPlayScene and each printed beside its goal (in seconds, as the time
// columns).

#include "BusyPlayScene.h"
#include "QuietLog.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/scenes/LoadedObjectManager.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

// A tenth of a phone's 60 fps budget on a core about five times slower than this machine's.
constexpr double kBusyFrameGoal = 0.33e-3;
constexpr double kColdStartGoal = 100e-3;
constexpr double kReturnGoal = 16e-3;
// The buyers walk in, queue and start paying before the frames are measured.
constexpr int kWarmUpFrames = 600;
constexpr std::chrono::seconds kSevenDays{7 * 24 * 3600};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::int64_t Coins() {
    return AppDataManager::Instance()->Storages()->Currency().GetAmount(Managed::CurrencyCode::Coin);
}

bool Prepare(benchmark::State& state, BusyPlayScene& scene, bool withVisitors) {
    if (!scene.WriteSavedPlayer() || !scene.StartToPlaying() || (withVisitors && !scene.FillWithVisitors())) {
        state.SkipWithError(scene.Problem().empty() ? "the busy scene did not start" : scene.Problem().c_str());
        return false;
    }
    return true;
}

void CountTheWorld(benchmark::State& state, const BusyPlayScene& scene) {
    state.counters["visitors"] = scene.SpawnedVisitors();
    state.counters["staff"] = LoadedObjectManager::Instance()->SpawnedStaffCount();
    state.counters["at_work"] = scene.StaffAtWork();
    state.counters["drops"] = scene.DropsOnField();
    state.counters["components"] = static_cast<double>(engine::ObjectRegistry::ComponentCount());
}

void BM_BusyPlayFrame(benchmark::State& state) {
    QuietLog quiet;
    BusyPlayScene scene;
    if (!Prepare(state, scene, true))
        return;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scene.KeepBusy();
        engine::Runtime::Step();
    }
    const std::int64_t coinsBefore = Coins();
    for (auto _ : state) {
        scene.KeepBusy();
        engine::Runtime::Step();
    }
    CountTheWorld(state, scene);
    // The shop at work: what the buyers paid and the staff collected while the frames were measured.
    state.counters["coins_gained"] = static_cast<double>(Coins() - coinsBefore);
    state.counters["game_s"] = static_cast<double>(state.iterations()) * engine::Runtime::DefaultDelta.count();
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal"] = kBusyFrameGoal;
}

void BM_ColdStartToPlaying(benchmark::State& state) {
    QuietLog quiet;
    BusyPlayScene scene;
    if (!Prepare(state, scene, false))
        return;
    double worst = 0.0;
    for (auto _ : state) {
        scene.Reset();
        const Clock::time_point start = Clock::now();
        if (!scene.StartToPlaying()) {
            state.SkipWithError(scene.Problem().c_str());
            break;
        }
        const double took = Seconds(Clock::now() - start);
        worst = std::max(worst, took);
        state.SetIterationTime(took);
    }
    state.counters["drops"] = scene.DropsOnField();
    state.counters["staff"] = LoadedObjectManager::Instance()->SpawnedStaffCount();
    state.counters["worst"] = worst;
    state.counters["goal"] = kColdStartGoal;
}

void BM_ReturnAfterSevenDays(benchmark::State& state) {
    QuietLog quiet;
    BusyPlayScene scene;
    if (!Prepare(state, scene, true))
        return;
    double worst = 0.0;
    double worstAfter = 0.0;
    for (auto _ : state) {
        scene.GoAway(kSevenDays);
        const Clock::time_point start = Clock::now();
        scene.Return();
        engine::Runtime::Step();
        const double took = Seconds(Clock::now() - start);
        worst = std::max(worst, took);
        state.SetIterationTime(took);
        // The second after it, in which the world's tick and the staff catch up on their own clocks.
        for (int i = 0; i < 60; ++i) {
            const Clock::time_point frame = Clock::now();
            scene.KeepBusy();
            engine::Runtime::Step();
            worstAfter = std::max(worstAfter, Seconds(Clock::now() - frame));
        }
    }
    CountTheWorld(state, scene);
    state.counters["worst"] = worst;
    state.counters["worst_after"] = worstAfter;
    state.counters["goal"] = kReturnGoal;
}

BENCHMARK(BM_BusyPlayFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ColdStartToPlaying)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ReturnAfterSevenDays)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
