/*
 * Keeps one process-wide list of coroutine records and drives them from wait to wait. Start adds a
 * record and runs its first segment; the suspend functions store where to resume and when;
 * ResumePass tests that condition through IsDue and has Run execute the next segment. Ended or
 * cancelled records lose their frame first and stay listed until Compact, at the end of the
 * outermost pass, drops them. Nothing here locks, so calls must stay on one thread.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

#include <exception>
#include <string>
#include <vector>

namespace engine {
namespace {

struct SchedulerData {
    std::vector<std::shared_ptr<RoutineState>> states;
    uint64_t nextId = 1;
    // Number of ResumePass calls on the stack; above zero, list positions must not shift.
    int passDepth = 0;
    bool needsCompact = false;
};

// Never torn down, like the object registry: components still in a scene at exit stop their routines here while
// statics are destroyed.
SchedulerData& Data() {
    static SchedulerData& data = *new SchedulerData;
    static const int resetId = ProcessReset::Register([] { RoutineScheduler::Clear(); });
    (void)resetId;
    return data;
}

// Rethrowing is how the stored exception's type is recovered. The pointer must not be null, which
// Run checks first.
std::string ExceptionText(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

void RoutineHandle::Stop() { RoutineScheduler::Stop(*this); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid())
        return {};
    if (owner && (!owner->IsAlive() || !owner->gameObject().activeInHierarchy())) {
        Log::Error("RoutineScheduler::Start: a routine cannot start on an inactive or destroyed object '" +
                   owner->gameObject().Name() + "'");
        return {};
    }
    SchedulerData& d = Data();
    auto state = std::make_shared<RoutineState>();
    // Ids start at 1, since an empty handle reports 0.
    state->id = d.nextId++;
    state->owner = owner;
    auto handle = routine.Release();
    handle.promise().state = state.get();
    state->root = handle;
    state->resumePoint = handle;
    // Listed and tracked before the first segment runs, so code in that segment can already stop
    // this routine through its owner or Clear.
    d.states.push_back(state);
    if (owner)
        owner->TrackRoutine(state);
    RoutineHandle result{state};
    Run(state);
    return result;
}

Routine RoutineScheduler::RunAndReportVoid(Task<void> task, std::function<void()> onDone) {
    // An exception from the task is rethrown here, so onDone is skipped and Run logs the error.
    co_await task;
    if (onDone)
        onDone();
}

Routine RoutineScheduler::DelayedCall(double seconds, std::function<void()> fn, bool realtime) {
    if (realtime) {
        WaitForSecondsRealtime wait{seconds};
        co_await wait;
    } else {
        WaitForSeconds wait{seconds};
        co_await wait;
    }
    if (fn)
        fn();
}

RoutineHandle RoutineScheduler::CallAfter(double seconds, std::function<void()> fn, Component* owner, bool realtime) {
    return Start(DelayedCall(seconds, std::move(fn), realtime), owner);
}

void RoutineScheduler::Run(const std::shared_ptr<RoutineState>& state) {
    // Keeps the record alive while its code runs, whatever that code stops.
    std::shared_ptr<RoutineState> keep = state;
    state->running = true;
    while (true) {
        std::coroutine_handle<> at = state->resumePoint;
        state->wait = RoutineState::Wait::None;
        if (!at)
            break;
        at.resume();
        if (state->cancelled)
            break;
        // Tests the root, not the frame just resumed: that may be a nested one with parents still
        // to run.
        if (state->root.done()) {
            state->finished = true;
            break;
        }
        // A nested routine finished after a wait: its parent goes on from here, in this loop.
        if (state->wait == RoutineState::Wait::Ready)
            continue;
        break;
    }
    state->running = false;
    if (state->finished && !state->cancelled) {
        // Start accepts only Routine, so the untyped root address is known to be a Task<void>
        // frame.
        auto root = Task<void>::Handle::from_address(state->root.address());
        if (root.promise().exception)
            Log::Error("RoutineScheduler: a routine ended by an exception: " + ExceptionText(root.promise().exception));
    }
    if (state->finished || state->cancelled) {
        state->DestroyFrame();
        Data().needsCompact = true;
    }
}

void RoutineScheduler::Cancel(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->cancelled || !state->root)
        return;
    state->cancelled = true;
    // A routine stopped from inside its own segment ends at its next wait; Run destroys it then.
    if (!state->running) {
        // Locals destroyed with the frame may run code that drops other references to this record.
        // DestroyFrame clears root first, so a repeated Cancel from there returns early.
        std::shared_ptr<RoutineState> keep = state;
        state->DestroyFrame();
        Data().needsCompact = true;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) { Cancel(handle.State().lock()); }

void RoutineScheduler::StopAllOf(Component* owner) {
    if (!owner)
        return;
    auto tracked = owner->TakeTrackedRoutines();
    // Records already gone lock to null, which Cancel ignores.
    for (auto& weak : tracked)
        Cancel(weak.lock());
}

bool RoutineScheduler::IsDue(const RoutineState& s) {
    switch (s.wait) {
    case RoutineState::Wait::None:
        return false;
    case RoutineState::Wait::Ready:
        return true;
    case RoutineState::Wait::Frame:
        // The strict comparison allows one wait per frame: a wait begun in frame 10 is due in
        // frame 11 at the earliest, even with a zero delay.
        return Time::FrameCount() > s.frame;
    case RoutineState::Wait::ScaledTime:
        return Time::FrameCount() > s.frame && Time::TimeNs() >= s.deadlineNs;
    case RoutineState::Wait::RealTime:
        return Time::FrameCount() > s.frame && Time::UnscaledTimeNs() >= s.deadlineNs;
    case RoutineState::Wait::Predicate:
        return Time::FrameCount() > s.frame && s.predicate && s.predicate();
    }
    return false;
}

void RoutineScheduler::ResumePass() {
    SchedulerData& d = Data();
    ++d.passDepth;
    // Routines started during the pass are not resumed in it: their first wait began this frame.
    const size_t count = d.states.size();
    // Indexes are used because a resumed routine may grow the list by starting others; the second
    // bound covers Clear emptying it mid-pass.
    for (size_t i = 0; i < count && i < d.states.size(); ++i) {
        // Most routines are still waiting: they are looked at without taking a share of their record.
        const RoutineState* s = d.states[i].get();
        if (!s || !s->IsLive() || s->running || !IsDue(*s))
            continue;
        std::shared_ptr<RoutineState> due = d.states[i];
        Run(due);
    }
    --d.passDepth;
    Compact();
}

void RoutineScheduler::Compact() {
    SchedulerData& d = Data();
    // A pass nested in a routine leaves removal to the outer one. Erasing entry 0 while the outer
    // loop is at 1 would move entry 2 to 1, and it would be skipped.
    if (d.passDepth > 0 || !d.needsCompact)
        return;
    d.needsCompact = false;
    std::erase_if(d.states, [](const std::shared_ptr<RoutineState>& s) { return !s || !s->root; });
}

void RoutineScheduler::Clear() {
    SchedulerData& d = Data();
    // The list is emptied before frames are destroyed, so destructors that call back in don't
    // alter the one being walked.
    auto states = std::move(d.states);
    d.states.clear();
    for (auto& s : states) {
        if (!s)
            continue;
        s->cancelled = true;
        // A frame can't be destroyed while it executes; Run does it once the segment returns.
        if (!s->running)
            s->DestroyFrame();
    }
}

size_t RoutineScheduler::Count() {
    size_t n = 0;
    for (auto& s : Data().states)
        if (s && s->IsLive())
            ++n;
    return n;
}

void RoutineScheduler::SuspendForTime(RoutineState& state, std::coroutine_handle<> at, double seconds, bool realtime) {
    state.resumePoint = at;
    state.frame = Time::FrameCount();
    state.wait = realtime ? RoutineState::Wait::RealTime : RoutineState::Wait::ScaledTime;
    int64_t now = realtime ? Time::UnscaledTimeNs() : Time::TimeNs();
    // A negative or NaN delay counts as zero. The deadline uses the same clock that IsDue reads
    // for this wait kind.
    state.deadlineNs = now + (seconds > 0 ? Time::ToNanoseconds(seconds) : 0);
}

void RoutineScheduler::SuspendForFrame(RoutineState& state, std::coroutine_handle<> at) {
    state.resumePoint = at;
    state.frame = Time::FrameCount();
    state.wait = RoutineState::Wait::Frame;
}

void RoutineScheduler::SuspendUntil(RoutineState& state, std::coroutine_handle<> at, std::function<bool()> predicate) {
    state.resumePoint = at;
    state.frame = Time::FrameCount();
    state.wait = RoutineState::Wait::Predicate;
    // Stays stored, with its captures, until another SuspendUntil replaces it or the frame is
    // destroyed. An empty predicate is never due.
    state.predicate = std::move(predicate);
}

} // namespace engine
