/*
 * Checks the order in which a state machine owned by a component runs its enter, update and exit
 * handlers. Main registers the handlers in Awake and lets them append to a trace, while SetState
 * hands a request to the machine and then raises a static event, so a test can compare what
 * happened with what was asked. AddComponent runs Awake at once and the first frame runs Start,
 * which opens a timed enter. The tests act before, during or after that window and advance time by
 * hand through Runtime.
 */
#include "EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/fsm/StateMachine.h"
#include "engine/routine/Waits.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

enum class State { Awake, Start, LoadingData, LoadingObjects, Playing, Ending };

const char* Name(State s) {
    switch (s) {
    case State::Awake:
        return "Awake";
    case State::Start:
        return "Start";
    case State::LoadingData:
        return "LoadingData";
    case State::LoadingObjects:
        return "LoadingObjects";
    case State::Playing:
        return "Playing";
    case State::Ending:
        return "Ending";
    }
    return "?";
}

// A scene main in miniature: a timed Start enter, a chained LoadingData -> LoadingObjects, and an event raised after
// every SetState.
class Main : public Component {
public:
    static inline Event<State> OnUpdateSceneState;

    std::vector<std::string> trace;
    bool ready = false;
    int playingUpdates = 0;

    void Awake() override {
        _fsm.Enter(State::Awake, [this] { trace.push_back("Awake_Enter"); });
        // This handler returns a Routine, so the machine counts as in transition until the routine
        // ends; the plain lambdas finish within the call.
        _fsm.Enter(State::Start, [this] { return Start_Enter(); });
        _fsm.Update(State::Start, [this] {
            trace.push_back("Start_Update");
            if (ready)
                SetState(State::LoadingData);
        });
        _fsm.Exit(State::Start, [this] { trace.push_back("Start_Exit"); });
        _fsm.Enter(State::LoadingData, [this] {
            trace.push_back("LoadingData_Enter");
            SetState(State::LoadingObjects);
        });
        _fsm.Enter(State::LoadingObjects, [this] { trace.push_back("LoadingObjects_Enter"); });
        _fsm.Update(State::Playing, [this] { ++playingUpdates; });
        // Comes last because it enters Awake at once, and that enter handler must already be
        // registered to show up in the trace.
        _fsm.Initialize(State::Awake);
    }
    void Start() override { SetState(State::Start); }

    // The event tells what was asked, not what was entered: it is raised even when the machine
    // ignores or queues the request.
    void SetState(State s) {
        _fsm.ChangeState(s);
        OnUpdateSceneState.Invoke(s);
    }
    StateMachine<State>& Fsm() { return _fsm; }

private:
    // Takes one frame plus half a second, so with frames of 0.1 s it is still running after 0.4 s
    // and done by 0.7 s.
    Routine Start_Enter() {
        trace.push_back("Start_Enter:begin");
        NextFrame frame;
        co_await frame;
        WaitForSeconds wait{0.5};
        co_await wait;
        trace.push_back("Start_Enter:end");
    }

    StateMachine<State> _fsm{*this};
};

class StateMachineTest : public EngineTest {};

TEST_F(StateMachineTest, NestedChangeCompletesBeforeTheOuterCallReturns) {
    Main* main = GameObject::Create("main")->AddComponent<Main>();
    std::vector<std::string> events;
    Main::OnUpdateSceneState.Subscribe([&](State s) { events.push_back(Name(s)); });
    Runtime::Step();
    EXPECT_EQ(main->trace, (std::vector<std::string>{"Awake_Enter", "Start_Enter:begin"}));
    EXPECT_TRUE(main->Fsm().IsInTransition());

    // No update while the timed enter runs.
    main->ready = true;
    Runtime::RunFor(Runtime::Seconds(0.4), Runtime::Seconds(0.1));
    EXPECT_EQ(main->Fsm().Current(), State::Start);
    EXPECT_EQ(std::count(main->trace.begin(), main->trace.end(), "Start_Update"), 0);

    Runtime::RunFor(Runtime::Seconds(0.3), Runtime::Seconds(0.1));
    EXPECT_EQ(main->Fsm().Current(), State::LoadingObjects);
    EXPECT_EQ(main->trace, (std::vector<std::string>{"Awake_Enter", "Start_Enter:begin", "Start_Enter:end",
                                                    "Start_Update", "Start_Exit", "LoadingData_Enter",
                                                    "LoadingObjects_Enter"}));
    // The nested change raises its event first.
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "LoadingObjects", "LoadingData"}));
}

// Requests made during the timed enter share one queue slot. Playing replaces Ending, and the
// current state stays Start until the enter ends.
TEST_F(StateMachineTest, ChangesDuringATimedEnterAreQueuedLatestWins) {
    Main* main = GameObject::Create("main")->AddComponent<Main>();
    Runtime::Step();
    ASSERT_TRUE(main->Fsm().IsInTransition());
    main->SetState(State::Ending);
    main->SetState(State::Playing);
    EXPECT_EQ(main->Fsm().Current(), State::Start);
    Runtime::RunFor(Runtime::Seconds(1.0), Runtime::Seconds(0.1));
    EXPECT_EQ(main->Fsm().Current(), State::Playing);
    // Ending was never entered, or it would be the last state here; Start is also left just once.
    EXPECT_EQ(main->Fsm().LastState(), State::Start);
    EXPECT_EQ(std::count(main->trace.begin(), main->trace.end(), "Start_Exit"), 1);
}

// Initialize enters Playing right away, so the SetState that follows changes nothing, though its
// event is still raised.
TEST_F(StateMachineTest, SameStateIsIgnoredAndUpdatesNeedAnEnabledOwner) {
    Main* main = GameObject::Create("main")->AddComponent<Main>();
    std::vector<std::string> events;
    Main::OnUpdateSceneState.Subscribe([&](State s) { events.push_back(Name(s)); });
    main->Fsm().Initialize(State::Playing);
    main->SetState(State::Playing);
    EXPECT_EQ(main->trace, (std::vector<std::string>{"Awake_Enter"}));

    Runtime::RunFrames(3);
    EXPECT_EQ(main->playingUpdates, 0) << "Start() asked for Start, whose timed enter now runs";
    ASSERT_TRUE(main->Fsm().IsInTransition());
    // Initialize in the middle of the timed enter stops it: it never ends, long after its half second.
    main->Fsm().Initialize(State::Playing);
    EXPECT_FALSE(main->Fsm().IsInTransition());
    Runtime::RunFrames(60);
    EXPECT_EQ(main->Fsm().State(), State::Playing);
    EXPECT_FALSE(main->Fsm().IsInTransition());
    // One update for each of the 60 frames since the second Initialize; the stopped enter takes
    // none of them.
    EXPECT_EQ(main->playingUpdates, 60);
    EXPECT_EQ(main->trace, (std::vector<std::string>{"Awake_Enter", "Start_Enter:begin"}));
    EXPECT_EQ(events, (std::vector<std::string>{"Playing", "Start"}));
    main->SetEnabled(false);
    Runtime::RunFrames(3);
    EXPECT_EQ(main->playingUpdates, 60);
}

// The stopped transition must not end the one that Initialize starts.
TEST_F(StateMachineTest, InitializeDuringATimedTransitionGivesTheNewOneItsFullTime) {
    Main* main = GameObject::Create("main")->AddComponent<Main>();
    Runtime::Step();
    Runtime::RunFor(Runtime::Seconds(0.3), Runtime::Seconds(0.1));
    ASSERT_TRUE(main->Fsm().IsInTransition());
    main->Fsm().Initialize(State::Start);
    main->ready = true;
    // 0.7 s have passed since the first enter began, enough to end it, but just 0.4 s since the
    // restart. A leftover of the first would show up here as an early end.
    Runtime::RunFor(Runtime::Seconds(0.4), Runtime::Seconds(0.1));
    EXPECT_TRUE(main->Fsm().IsInTransition());
    EXPECT_EQ(main->Fsm().Current(), State::Start);
    EXPECT_EQ(main->trace, (std::vector<std::string>{"Awake_Enter", "Start_Enter:begin", "Start_Enter:begin"}));
    // Now 0.9 s after the restart, so the second enter has ended and the ready flag has led on
    // through LoadingData.
    Runtime::RunFor(Runtime::Seconds(0.5), Runtime::Seconds(0.1));
    EXPECT_EQ(main->Fsm().Current(), State::LoadingObjects);
    EXPECT_EQ(main->trace, (std::vector<std::string>{"Awake_Enter", "Start_Enter:begin", "Start_Enter:begin",
                                                    "Start_Enter:end", "Start_Update", "Start_Exit",
                                                    "LoadingData_Enter", "LoadingObjects_Enter"}));
}

// Deactivating the object also drops the queued Playing, and the current state remains Start
// instead of moving on.
TEST_F(StateMachineTest, DeactivatingTheOwnerEndsTheTransition) {
    Main* main = GameObject::Create("main")->AddComponent<Main>();
    Runtime::Step();
    ASSERT_TRUE(main->Fsm().IsInTransition());
    main->SetState(State::Playing);
    main->gameObject().SetActive(false);
    EXPECT_FALSE(main->Fsm().IsInTransition());
    EXPECT_FALSE(main->Fsm().Queued().has_value());
    EXPECT_EQ(main->Fsm().Current(), State::Start);
}

} // namespace
