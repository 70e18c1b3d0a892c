// One frame step of a busy scene: 10,000 components that update every frame and 1,000 routines waiting on
// scaled time.

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// A bare frame step of this size within a tenth of a millisecond.
constexpr double kGoalMicroseconds = 100.0;

class Spinner : public engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

class Waiter : public engine::Component {
public:
    engine::Routine Loop() {
        while (true) {
            engine::WaitForSeconds wait{3600.0};
            co_await wait;
            ++wakes;
        }
    }
    int wakes = 0;
};

void BM_FrameStep(benchmark::State& state) {
    engine::Runtime::ResetAll();
    engine::Log::SetEnabled(false);
    const int updating = static_cast<int>(state.range(0));
    const int waiting = static_cast<int>(state.range(1));
    for (int i = 0; i < updating; ++i)
        engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < waiting; ++i) {
        auto* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    engine::Runtime::Step();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        engine::Runtime::Step();
    const double total = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // The frame beside its goal, so the line reads on its own.
    state.counters["frame_us"] = total / static_cast<double>(state.iterations());
    state.counters["goal_us"] = kGoalMicroseconds;
    state.counters["components"] = updating;
    state.counters["routines"] = waiting;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Runtime::ResetAll();
    engine::Log::SetEnabled(true);
}

BENCHMARK(BM_FrameStep)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

} // namespace
