#pragma once

#include "engine/routine/RoutineState.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace engine {

namespace detail {

// What every routine and task frame shares: the routine record it runs under, the awaiting parent, and whether it
// is being started synchronously from inside that parent's await.
struct PromiseBase {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    bool syncStart = false;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> self) noexcept {
            PromiseBase& p = self.promise();
            // A child that finishes later than its start hands its parent to the scheduler's ready queue instead of
            // resuming it here, so a long chain of finished awaits never deepens the stack.
            if (p.continuation && !p.syncStart && p.state) {
                p.state->resumePoint = p.continuation;
                p.state->wait = RoutineState::Wait::Ready;
            }
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T> struct ResultHolder {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
    T TakeResult() { return std::move(*value); }
};

template <> struct ResultHolder<void> {
    void return_void() noexcept {}
    void TakeResult() noexcept {}
};

} // namespace detail

// A coroutine with an optional result, started lazily: awaiting it inside a routine runs its first segment at once,
// inside the await, and resumes the awaiting routine when it finishes (on the main thread, from the frame loop).
// The Task object owns its frame; a task dropped unawaited is simply destroyed.
//
// Rules for coroutine code (g++ 12): bind awaitables and lambdas to named locals before `co_await`, never
// `co_await` inside a braced initialiser, pass coroutine arguments by value.
template <class T = void> class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase, detail::ResultHolder<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return _handle && _handle.done(); }
    // Hands the frame over (to the scheduler, which then owns it).
    Handle Release() { return std::exchange(_handle, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P> bool await_suspend(std::coroutine_handle<P> parent) {
            promise_type& cp = child.promise();
            cp.state = parent.promise().state;
            cp.continuation = parent;
            cp.syncStart = true;
            child.resume();
            cp.syncStart = false;
            // Finished during its first segment: carry on in the parent without suspending it.
            return !child.done();
        }
        T await_resume() {
            promise_type& cp = child.promise();
            if (cp.exception)
                std::rethrow_exception(cp.exception);
            return cp.TakeResult();
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{_handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

private:
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// A routine is a task without a result; components start them and own them while they run.
using Routine = Task<void>;

} // namespace engine
