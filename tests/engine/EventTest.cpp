/*
 * Checks how events behave when their handler list changes during a raise, and how handlers go
 * away with a subscription object, a component's enable state or a process reset. Handlers write
 * what they hear into vectors, strings or counters, which the tests compare after each Invoke. The
 * static event g_changed is shared by the listener component and the reset test, so neither may
 * leave a live handler on it for the next test.
 */
#include "EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/events/ProcessReset.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

Event<int> g_changed;

class Listener : public Component {
public:
    std::vector<int> heard;
    void Awake() override {
        // Bound once in Awake; the binding itself follows enabling and disabling, so the class
        // needs no OnEnable or OnDisable.
        BindWhileEnabled(g_changed, [this](int v) { heard.push_back(v); });
    }
};

class EventTest : public EngineTest {};

TEST_F(EventTest, HandlersMayChangeTheListWhileItIsRaised) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture the tokens by reference and read them only
    // during Invoke, when Subscribe has already filled them in.
    EventToken second = 0;
    EventToken third = 0;
    ev.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Unsubscribe(second);
        ev.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = ev.Subscribe([&](int) { calls.push_back("second"); });
    third = ev.Subscribe([&](int v) {
        calls.push_back("third " + std::to_string(v));
        ev.Unsubscribe(third);
    });
    // The first handler removes the second before its turn, so it is skipped, and the handler
    // added meanwhile waits for the next raise.
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    // The first handler plus one added by each of the two raises; the second and third are gone.
    EXPECT_EQ(ev.Count(), 3u);
}

// A handler that removes itself while the event is raised keeps its closure until its own call returns; the
// capture read after the removal must still be there (the sanitizer run reports the old use-after-free).
TEST_F(EventTest, AHandlerThatRemovesItselfKeepsItsCapturesUntilItReturns) {
    enum class How { Unsubscribe, Clear, SubscriptionDestroyed };
    for (How how : {How::Unsubscribe, How::Clear, How::SubscriptionDestroyed}) {
        SCOPED_TRACE(static_cast<int>(how));
        Event<int> ev;
        EventToken token = 0;
        std::unique_ptr<Subscription> sub;
        auto owned = std::make_shared<std::string>("a capture long enough to live on the heap");
        // The closure takes over the only strong reference, so this weak pointer expires exactly
        // when the closure is destroyed.
        std::weak_ptr<std::string> watch = owned;
        std::string label = "label long enough to need its own heap block";
        bool aliveAfterRemoval = false;
        std::string seen;
        auto handler = [&, owned = std::move(owned), label](int v) {
            if (how == How::Unsubscribe)
                ev.Unsubscribe(token);
            else if (how == How::Clear)
                ev.Clear();
            else
                sub.reset();
            aliveAfterRemoval = !watch.expired();
            seen = label + " " + *owned + " " + std::to_string(v);
        };
        // The handler is moved in, since a copy left in this scope would keep the string alive and
        // fail the expiry check below.
        if (how == How::SubscriptionDestroyed)
            sub = std::make_unique<Subscription>(ev, std::move(handler));
        else
            token = ev.Subscribe(std::move(handler));
        ev.Invoke(7);
        EXPECT_TRUE(aliveAfterRemoval);
        EXPECT_EQ(seen, label + " a capture long enough to live on the heap 7");
        // Once the raise is over the closure goes, and the handler is not called again.
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(ev.Count(), 0u);
        seen.clear();
        ev.Invoke(8);
        EXPECT_TRUE(seen.empty());
    }
}

TEST_F(EventTest, SubscriptionsUnsubscribeWhenTheyGo) {
    Event<> ev;
    int n = 0;
    {
        Subscription s(ev, [&] { ++n; });
        ev.Invoke();
    }
    ev.Invoke();
    EXPECT_EQ(n, 1);
    // A subscription that outlives its event does nothing when it goes.
    auto dying = std::make_unique<Event<>>();
    Subscription late(*dying, [] {});
    dying.reset();
    late.Reset();
}

TEST_F(EventTest, BindingFollowsTheComponentsEnableState) {
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    g_changed.Invoke(1);
    l->SetEnabled(false);
    g_changed.Invoke(2);
    l->SetEnabled(true);
    l->gameObject().SetActive(false);
    g_changed.Invoke(3);
    l->gameObject().SetActive(true);
    g_changed.Invoke(4);
    // 2 is missed while the component is disabled and 3 while its object is inactive.
    EXPECT_EQ(l->heard, (std::vector<int>{1, 4}));
    Object::Destroy(&l->gameObject());
    Runtime::Step();
    EXPECT_EQ(g_changed.Count(), 0u);
}

TEST_F(EventTest, ProcessResetClearsStaticEvents) {
    int n = 0;
    g_changed.Subscribe([&](int) { ++n; });
    // The handler refers to the local n, so it has to be dropped before this test returns.
    ProcessReset::ResetAll();
    g_changed.Invoke(1);
    EXPECT_EQ(n, 0);
}

} // namespace
