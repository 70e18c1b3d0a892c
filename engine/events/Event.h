#pragma once

#include "engine/events/ProcessReset.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint64_t;

// A multicast event, meant mostly as a static member of the class that owns the change (`OnUpdateCurrency`).
// Raising it is safe while handlers subscribe or unsubscribe: a handler removed during a raise is not called after
// its removal, and one added during a raise is first called by the next raise. A removed handler is only marked
// during a raise and destroyed when the raise ends, so a handler that removes itself keeps its captures until its
// own call returns. Every event clears itself on `ProcessReset::ResetAll()`, so tests start without stale listeners.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _impl(std::make_shared<Impl>()) {
        std::weak_ptr<Impl> weak = _impl;
        _resetId = ProcessReset::Register([weak] {
            if (auto impl = weak.lock())
                impl->Clear();
        });
    }
    ~Event() { ProcessReset::Unregister(_resetId); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) {
        EventToken token = _impl->nextToken++;
        const bool live = static_cast<bool>(handler);
        _impl->entries.push_back(Entry{token, std::move(handler), live});
        return token;
    }
    void Unsubscribe(EventToken token) { _impl->Remove(token); }

    void Invoke(Args... args) {
        Impl& impl = *_impl;
        std::shared_ptr<Impl> keep = _impl;
        ++impl.raising;
        // Entries are in a deque, so adding during the raise never moves the handler being called.
        const size_t count = impl.entries.size();
        for (size_t i = 0; i < count && i < impl.entries.size(); ++i) {
            Entry& e = impl.entries[i];
            if (e.live)
                e.handler(args...);
        }
        if (--impl.raising == 0)
            impl.Compact();
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

    size_t Count() const {
        size_t n = 0;
        for (auto& e : _impl->entries)
            if (e.live)
                ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() { _impl->Clear(); }

    // Lets a subscription outlive the event safely.
    std::weak_ptr<void> Lifetime() const { return _impl; }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool live = false;
    };
    struct Impl {
        std::deque<Entry> entries;
        EventToken nextToken = 1;
        int raising = 0;

        void Remove(EventToken token) {
            for (auto& e : entries)
                if (e.token == token && e.live) {
                    e.live = false;
                    break;
                }
            if (raising == 0)
                Compact();
        }
        // The removed closures are destroyed only once the list is whole again: a closure's destructor may
        // unsubscribe from this same event.
        void Compact() {
            std::vector<Handler> removed;
            for (auto& e : entries)
                if (!e.live && e.handler)
                    removed.push_back(std::move(e.handler));
            std::erase_if(entries, [](const Entry& e) { return !e.live; });
        }
        void Clear() {
            for (auto& e : entries)
                e.live = false;
            if (raising == 0) {
                std::deque<Entry> removed;
                removed.swap(entries);
            }
        }
    };

    std::shared_ptr<Impl> _impl;
    int _resetId = 0;
};

// Unsubscribes when it goes out of scope (or on Reset), and does nothing if the event has gone first.
class Subscription {
public:
    Subscription() = default;
    template <class... Args> Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        EventToken token = event.Subscribe(std::move(handler));
        std::weak_ptr<void> life = event.Lifetime();
        Event<Args...>* ev = &event;
        _unsubscribe = [ev, token, life] {
            if (!life.expired())
                ev->Unsubscribe(token);
        };
    }
    Subscription(Subscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _unsubscribe = std::exchange(other._unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (_unsubscribe) {
            auto fn = std::exchange(_unsubscribe, nullptr);
            fn();
        }
    }
    bool Active() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

} // namespace engine
