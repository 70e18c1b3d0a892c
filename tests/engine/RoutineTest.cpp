/*
 * Checks how coroutine routines start, wait, stop and release their memory. Host supplies small
 * routines that record their progress through pointers into the test's locals; a test starts one
 * on a host component and advances simulated time with the Runtime calls, so nothing waits on the
 * real clock. A routine runs up to its first wait inside the start call and continues in later
 * frames, until it finishes, throws or is stopped through its handle or its owner.
 */
#include "EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The routines keep the raw pointers they are given, so what these point to must outlive the last
// resumption.
class Host : public Component {
public:
    // Logs the game time each time its wait ends.
    Routine Ticker(double interval, std::vector<double>* out) {
        // Never finishes by itself; it ends only when it is stopped or its owner goes away.
        while (true) {
            WaitForSeconds wait{interval};
            co_await wait;
            out->push_back(Time::TimeSeconds());
        }
    }

    Routine FirstSegment(std::vector<std::string>* out) {
        out->push_back("first");
        NextFrame frame;
        co_await frame;
        out->push_back("second");
    }

    Task<int> Instant(int v) { co_return v; }

    // No task here waits for a frame, so the whole loop runs to its end within the start call.
    Routine Chain(int n, long long* sum) {
        for (int i = 0; i < n; ++i) {
            Task<int> t = Instant(1);
            *sum += co_await t;
        }
    }

    Task<int> Later(int v) {
        WaitForSeconds wait{1.0};
        co_await wait;
        co_return v * 2;
    }

    Routine AwaitLater(int* out) {
        Task<int> t = Later(21);
        *out = co_await t;
    }

    Routine Guarded(std::shared_ptr<int> token, bool* resumed) {
        // The shared token's use count shows whether the frame (and its locals) was released.
        std::shared_ptr<int> held = token;
        // The wait keeps the frame, and with it both copies of the token, alive for a second,
        // which gives a test time to stop the routine in between.
        WaitForSeconds wait{1.0};
        co_await wait;
        *resumed = true;
    }

    Routine StopsItself(RoutineHandle* self, std::vector<std::string>* out) {
        out->push_back("before");
        // Stopping from inside does not cut off the running segment: the next push still happens,
        // and the routine ends at its following wait.
        self->Stop();
        out->push_back("still in segment");
        NextFrame frame;
        co_await frame;
        out->push_back("never");
    }

    Routine Throws() {
        // Waiting first makes the exception surface during a later frame instead of inside the
        // start call.
        NextFrame frame;
        co_await frame;
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public EngineTest {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
    Host* host = MakeHost();
    std::vector<double> ticks;
    host->StartRoutine(host->Ticker(1.0, &ticks));
    // A step of 0.25 has an exact binary form, so the tick times add up without rounding and can
    // be compared for equality.
    Runtime::RunFor(Runtime::Seconds(3.0), Runtime::Seconds(0.25));
    EXPECT_EQ(ticks, (std::vector<double>{1.0, 2.0, 3.0}));

    Time::SetTimeScale(0.0f);
    Runtime::RunFor(Runtime::Seconds(10.0), Runtime::Seconds(0.25));
    EXPECT_EQ(ticks.size(), 3u) << "a frozen time scale holds every scaled wait";

    Time::SetTimeScale(1.0f);
    Runtime::RunFor(Runtime::Seconds(1.0), Runtime::Seconds(0.25));
    EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreTheTimeScale) {
    Host* host = MakeHost();
    bool called = false;
    Time::SetTimeScale(0.0f);
    // The final true makes the delay ignore the time scale; at scale 0 a scaled delay would never
    // elapse.
    RoutineScheduler::CallAfter(0.5, [&] { called = true; }, host, true);
    Runtime::RunFor(Runtime::Seconds(0.5), Runtime::Seconds(0.1));
    EXPECT_TRUE(called);
}

TEST_F(RoutineTest, FirstSegmentRunsInsideTheStartCall) {
    Host* host = MakeHost();
    std::vector<std::string> out;
    RoutineHandle h = host->StartRoutine(host->FirstSegment(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(h.IsRunning());
    Runtime::Step();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, MillionInstantAwaitsDoNotGrowTheStack) {
    Host* host = MakeHost();
    long long sum = 0;
    // If each await resumed its caller through a nested call, a million of them would exhaust the
    // stack.
    RoutineHandle h = host->StartRoutine(host->Chain(1'000'000, &sum));
    EXPECT_EQ(sum, 1'000'000);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, AwaitedTaskHandsBackItsResultAfterItsWait) {
    Host* host = MakeHost();
    int out = 0;
    host->StartRoutine(host->AwaitLater(&out));
    // Stops short of the one-second wait; the next run ends at 1.1 seconds, past it, so rounding
    // in the 0.1 steps cannot change the outcome.
    Runtime::RunFor(Runtime::Seconds(0.9), Runtime::Seconds(0.1));
    EXPECT_EQ(out, 0);
    Runtime::RunFor(Runtime::Seconds(0.2), Runtime::Seconds(0.1));
    EXPECT_EQ(out, 42);

    int spawned = 0;
    // StartTask hands the finished result to a callback instead of an awaiting routine: 5 doubled
    // gives 10.
    host->StartTask<int>(host->Later(5), [&](int v) { spawned = v; });
    Runtime::RunFor(Runtime::Seconds(1.1), Runtime::Seconds(0.1));
    EXPECT_EQ(spawned, 10);
}

struct OwnerCase {
    const char* name;
    void (*act)(Host*);
    bool stops;
};

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    // Disabling the component is the one action here that lets the routine go on and finish its
    // wait; the others must end it early.
    const std::vector<OwnerCase> cases = {
        {"object deactivated", [](Host* h) { h->gameObject().SetActive(false); }, true},
        {"parent deactivated",
         [](Host* h) {
             GameObject* p = GameObject::Create("parent");
             h->gameObject().SetParent(p);
             p->SetActive(false);
         },
         true},
        {"component destroyed", [](Host* h) { Object::Destroy(h); }, true},
        {"object destroyed", [](Host* h) { Object::Destroy(&h->gameObject()); }, true},
        {"component disabled", [](Host* h) { h->SetEnabled(false); }, false},
        {"stop all", [](Host* h) { h->StopAllRoutines(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = MakeHost();
        auto token = std::make_shared<int>(1);
        bool resumed = false;
        RoutineHandle h = host->StartRoutine(host->Guarded(token, &resumed));
        // Three owners: this test's token, the parameter copy and the local held.
        EXPECT_EQ(token.use_count(), 3) << "the parameter copy and the local live in the frame";
        c.act(host);
        // Runs past the one-second wait, so a routine that was not stopped has finished too. That
        // is why the handle and use count checks below hold for both outcomes, and only resumed
        // tells them apart.
        Runtime::RunFor(Runtime::Seconds(2.0), Runtime::Seconds(0.25));
        EXPECT_EQ(resumed, !c.stops);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(token.use_count(), 1) << "the routine's frame and locals are released";
    }
}

TEST_F(RoutineTest, StoppingByHandleAndFromInside) {
    Host* host = MakeHost();
    auto token = std::make_shared<int>(1);
    bool resumed = false;
    RoutineHandle h = host->StartRoutine(host->Guarded(token, &resumed));
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    // Checked without running a frame: stopping by handle has to free the frame at once.
    EXPECT_EQ(token.use_count(), 1);

    std::vector<std::string> out;
    // Declared ahead of the start because the routine keeps its address and reads the handle one
    // frame later.
    RoutineHandle self;
    // The handle exists only after the start returns, so the routine stops itself in its next frame.
    self = host->StartRoutine([](Host* hst, RoutineHandle* s, std::vector<std::string>* o) -> Routine {
        NextFrame frame;
        co_await frame;
        // The handle belongs to the outer routine while the stop is called from the inner one, so
        // stopping must end the whole chain of awaits.
        Task<void> inner = hst->StopsItself(s, o);
        co_await inner;
    }(host, &self, &out));
    Runtime::RunFrames(3);
    EXPECT_EQ(out, (std::vector<std::string>{"before", "still in segment"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    Host* host = MakeHost();
    host->gameObject().SetActive(false);
    std::vector<std::string> out;
    // Calling FirstSegment only creates the coroutine. Its body runs when the start is accepted,
    // so a refusal leaves out empty.
    RoutineHandle h = host->StartRoutine(host->FirstSegment(&out));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(Logged("cannot start on an inactive"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyItsRoutine) {
    Host* host = MakeHost();
    RoutineHandle bad = host->StartRoutine(host->Throws());
    std::vector<double> ticks;
    // Started after the failing routine, so it would miss its ticks at 0.5 and 1.0 if the
    // exception disturbed the scheduler.
    host->StartRoutine(host->Ticker(0.5, &ticks));
    Runtime::RunFor(Runtime::Seconds(1.0), Runtime::Seconds(0.25));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(Logged("boom"));
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    Host* host = MakeHost();
    int value = 0;
    bool done = false;
    // State is passed as parameters, which are copied into the coroutine's frame; lambda captures
    // would die with the temporary lambda at the end of this statement.
    host->StartRoutine([](int* v, bool* d) -> Routine {
        WaitUntil until{[v] { return *v >= 3; }};
        co_await until;
        *d = true;
    }(&value, &done));
    // The value is raised before each step, so the checks see 1, 2 and 3. The routine must still
    // be waiting at the top of the third pass and finish in that pass's step.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(done);
        ++value;
        Runtime::Step();
    }
    EXPECT_TRUE(done);
}

} // namespace
