#include "EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/events/ProcessReset.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

Event<int> g_changed;

class Listener : public Component {
public:
    std::vector<int> heard;
    void Awake() override {
        BindWhileEnabled(g_changed, [this](int v) { heard.push_back(v); });
    }
};

class EventTest : public EngineTest {};

TEST_F(EventTest, HandlersMayChangeTheListWhileItIsRaised) {
    Event<int> ev;
    std::vector<std::string> calls;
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
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    EXPECT_EQ(ev.Count(), 3u);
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
    EXPECT_EQ(l->heard, (std::vector<int>{1, 4}));
    Object::Destroy(&l->gameObject());
    Runtime::Step();
    EXPECT_EQ(g_changed.Count(), 0u);
}

TEST_F(EventTest, ProcessResetClearsStaticEvents) {
    int n = 0;
    g_changed.Subscribe([&](int) { ++n; });
    ProcessReset::ResetAll();
    g_changed.Invoke(1);
    EXPECT_EQ(n, 0);
}

} // namespace
