/*
 * Runs the animator on small controllers written as JSON and checks time, transitions, parameters,
 * events and what happens on wrong input. A test makes an object with an animator, sets parameters
 * or calls Play, then steps frames of 0.1 s or hands the animator a longer stretch with Advance.
 * Play changes the state at once, while a parameter takes effect when a later frame tests the
 * transitions. Events go to a recorder component on the same object, which notes the state and
 * time they were raised in and can run a callback that interferes with the update.
 */
#include "EngineTestFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/animation/IAnimationEventSink.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The frame counts and expected times below are worked out for this step, so changing it means
// changing them too. For example, 5 frames are 0.5 s, a quarter of the 2 s Idle.
constexpr double kFrame = 0.1;

void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Runtime::Step(Runtime::Seconds(kFrame));
}

// The text is printed when it fails to parse, which matters for the cases that put their JSON
// together from parts. The caller still gets the null asset then.
std::shared_ptr<AnimatorControllerAsset> Controller(const std::string& json) {
    auto asset = AnimatorControllerAsset::Parse(json, "Test");
    EXPECT_NE(asset, nullptr) << json;
    return asset;
}

// Idle (2 s, loops) and Run (1 s, loops) on the base layer; Wave (1 s, once) and Rest on "Upper". Every kind of
// parameter, and a trigger that sends Idle to the one-pass Jump, which goes back to Idle at its end.
const char* kMain = R"({
  "parameters": [
    {"name": "Running", "type": "Bool"},
    {"name": "Jump", "type": "Trigger"},
    {"name": "Level", "type": "Int", "defaultInt": 2},
    {"name": "Blend", "type": "Float", "defaultFloat": 0.25}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "duration": 2.0, "loop": true},
       {"name": "Run", "duration": 1.0, "loop": true, "speed": 2.0},
       {"name": "Jump", "duration": 1.0, "loop": false}
     ],
     "transitions": [
       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "mode": "If"}]},
       {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Running", "mode": "IfNot"}]},
       {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
       {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}
     ]},
    {"name": "Upper", "defaultState": "Rest",
     "states": [
       {"name": "Rest", "duration": 1.0, "loop": true},
       {"name": "Wave", "duration": 1.0, "loop": false}
     ]}
  ]
})";

class AnimatorTest : public EngineTest {
protected:
    // The default states are entered as the controller is set, so a test can read them before any
    // frame runs. object points at the newest Hero, and tests that reset the runtime call this
    // again to get a new one.
    Animator* Make(const std::string& json = kMain) {
        object = GameObject::Create("Hero");
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(Controller(json));
        return animator;
    }
    GameObject* object = nullptr;
};

struct Recorded {
    std::string function;
    std::string parameter;
    std::string state;
    float time;
};

class EventRecorder : public Component, public IAnimationEventSink {
public:
    // Needs an Animator on the same object. The entry is stored before the callback runs, so it
    // holds the state that raised the event even when the callback switches to another. Returning
    // false for "Unknown" tells the animator that nobody handled it.
    bool ReceiveAnimationEvent(const std::string& functionName, const std::string& parameter) override {
        auto* animator = GetComponent<Animator>();
        events.push_back(
            Recorded{functionName, parameter, animator->GetCurrentStateName(), animator->GetNormalizedTime()});
        if (onEvent)
            onEvent(functionName);
        return functionName != "Unknown";
    }
    std::vector<Recorded> events;
    // Left empty, it is skipped and the recorder only records.
    std::function<void(const std::string&)> onEvent;
};

TEST_F(AnimatorTest, StartsInTheDefaultStatesWithDefaultParameters) {
    Animator* animator = Make();
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Rest");
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.25f);
    EXPECT_FALSE(animator->GetBool("Running"));
    // GetBool also reads a trigger and tells whether it is set.
    EXPECT_FALSE(animator->GetBool("Jump"));
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);
    // Layer 5 does not exist; the info returned for it matches no Idle.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(5).IsName("Idle"));
}

// Normalised time is the seconds run, times the time scale, the animator's speed and the state's
// speed, divided by the duration. Run for 12 frames gives 1.2 * 2 / 1 = 2.4, and Idle at half time
// scale for 8 frames gives 0.8 * 0.5 / 2 = 0.2. The whole part counts finished passes and is not
// wrapped off.
TEST_F(AnimatorTest, NormalisedTimeFollowsDurationSpeedsAndTimeScale) {
    struct Case {
        const char* name;
        float animatorSpeed;
        const char* state;
        float timeScale;
        AnimatorUpdateMode mode;
        int frames;
        float expected;
    };
    const std::vector<Case> cases = {
        {"a 2 s state after 0.5 s", 1.0f, "Idle", 1.0f, AnimatorUpdateMode::Normal, 5, 0.25f},
        {"animator speed doubles it", 2.0f, "Idle", 1.0f, AnimatorUpdateMode::Normal, 5, 0.5f},
        {"the state's own speed 2", 1.0f, "Run", 1.0f, AnimatorUpdateMode::Normal, 5, 1.0f},
        {"both speeds", 0.5f, "Run", 1.0f, AnimatorUpdateMode::Normal, 5, 0.5f},
        {"time counts past the first pass", 1.0f, "Run", 1.0f, AnimatorUpdateMode::Normal, 12, 2.4f},
        {"speed 0 holds", 0.0f, "Idle", 1.0f, AnimatorUpdateMode::Normal, 5, 0.0f},
        {"time scale 0 holds", 1.0f, "Idle", 0.0f, AnimatorUpdateMode::Normal, 5, 0.0f},
        {"half time scale", 1.0f, "Idle", 0.5f, AnimatorUpdateMode::Normal, 8, 0.2f},
        {"unscaled time ignores the scale", 1.0f, "Idle", 0.0f, AnimatorUpdateMode::UnscaledTime, 5, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::ResetAll();
        Animator* animator = Make();
        animator->SetSpeed(c.animatorSpeed);
        animator->SetUpdateMode(c.mode);
        animator->SetBool("Running", std::string(c.state) == "Run");
        StepFrames(1); // takes the transition; the new state starts at 0
        // Set after the first frame, so that frame does not depend on the scale under test.
        Time::SetTimeScale(c.timeScale);
        // Idle has already run for the one frame above and stands at 0.05. Without this rewind the
        // first case would end at 0.3 instead of 0.25. Run needs none, as it was entered in that
        // frame.
        if (std::string(c.state) == "Idle")
            animator->Play("Idle", 0, 0.0f);
        StepFrames(c.frames);
        EXPECT_EQ(animator->GetCurrentStateName(), c.state);
        EXPECT_NEAR(animator->GetNormalizedTime(), c.expected, 1e-4);
    }
}

TEST_F(AnimatorTest, PlayByNameHashOrPathOnALayer) {
    Animator* animator = Make();
    // Only the Upper layer has a Wave, so layer 0 has to stay as it was.
    animator->Play("Wave");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Wave") << "layer -1 finds the first layer with the state";
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");

    // The third argument is normalised time, so 0.5 is halfway through Run. No frame runs in this
    // test: Play has to take effect at once.
    animator->Play(Animator::StringToHash("Run"), 0, 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Run");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(0), 0.5f);

    animator->Play("Base Layer.Jump", 0, 0.0f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");

    animator->Play("Rest", animator->GetLayerIndex("Upper"));
    EXPECT_EQ(animator->GetCurrentStateName(1), "Rest");
    EXPECT_EQ(animator->GetLayerName(1), "Upper");
    EXPECT_EQ(animator->GetLayerIndex("Nope"), -1);
}

TEST_F(AnimatorTest, PlayWithoutTimeGoesOnWhileAGivenTimeRestarts) {
    Animator* animator = Make();
    // Four frames are 0.4 s, which is 0.2 of the 2 s Idle.
    StepFrames(4);
    animator->Play("Idle");
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.2f, 1e-4) << "the state playing already goes on";
    animator->Play("Idle", 0, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
    animator->Play("Idle", 0, -3.0f);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f) << "a negative time starts at 0";
    // For a state that is not playing yet, leaving out the time means starting at 0.
    animator->Play("Jump");
    EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStatesLayersAndParametersAreLoggedAndChangeNothing) {
    Animator* animator = Make();
    // Two frames move Idle to 0.1, so a refused Play that still restarted the state would show in
    // the time compared below.
    StepFrames(2);
    const float before = animator->GetNormalizedTime();

    animator->Play("Fly");
    EXPECT_TRUE(Logged("Animator::Play: State could not be found. state(Fly)"));
    // Wave exists, but on the other layer. A given layer is searched alone, so this must not start
    // it on Upper.
    animator->Play("Wave", 0);
    animator->Play("Idle", 7);
    EXPECT_TRUE(Logged("Invalid layer index. layer(7)"));
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Rest");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), before);

    struct Case {
        const char* name;
        std::function<bool()> call;
        const char* logged;
    };
    // A setter returns false and logs when the parameter is missing or of another type. An unknown
    // hash has no name to show, so the message gives the number. A trigger can be read with
    // GetBool but not set with SetBool.
    const std::vector<Case> cases = {
        {"unknown name", [&] { return animator->SetBool("Flying", true); }, "Parameter 'Flying' does not exist"},
        {"unknown hash", [&] { return animator->SetFloat(12345, 1.0f); }, "Parameter 'Hash 12345' does not exist"},
        {"bool as float", [&] { return animator->SetFloat("Running", 1.0f); }, "is of type Bool, not Float"},
        {"int as bool", [&] { return animator->SetBool("Level", true); }, "is of type Int, not Bool"},
        {"trigger as bool", [&] { return animator->SetBool("Jump", true); }, "is of type Trigger, not Bool"},
        {"bool as trigger", [&] { return animator->SetTrigger("Running"); }, "is of type Bool, not Trigger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so a message has to come from the call being tested.
        logLines.clear();
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(Logged(c.logged));
    }
    // The refused calls tried to set Running and to write to Level; both still have their
    // defaults.
    EXPECT_FALSE(animator->GetBool("Running"));
    EXPECT_EQ(animator->GetInteger("Level"), 2);
}

// Values are set by hash and read by name, or the other way round, so both must reach the same
// slot. No frame runs, which keeps a transition from taking the trigger before ResetTrigger does.
TEST_F(AnimatorTest, ParametersByNameAndByHashAreTheSame) {
    Animator* animator = Make();
    EXPECT_TRUE(animator->SetInteger(Animator::StringToHash("Level"), 7));
    EXPECT_EQ(animator->GetInteger("Level"), 7);
    EXPECT_TRUE(animator->SetFloat("Blend", 0.75f));
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Blend")), 0.75f);
    EXPECT_TRUE(animator->SetBool(Animator::StringToHash("Running"), true));
    EXPECT_TRUE(animator->GetBool("Running"));
    EXPECT_TRUE(animator->SetTrigger(Animator::StringToHash("Jump")));
    EXPECT_TRUE(animator->GetBool("Jump"));
    EXPECT_TRUE(animator->ResetTrigger("Jump"));
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    // One transition from A to B per case, on a parameter of each type.
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        // Runs before the first frame. An empty one tests the parameter's own default, which is
        // false for a Bool and unset for a Trigger.
        std::function<void(Animator*)> set;
        bool moves;
    };
    // Greater and Less are strict: an Int of 3 against a threshold of 3 stays in A for both. The
    // -3 against 3 shows that the sign counts. Float has no Equals or NotEqual rows because the
    // build refuses Equals on a Float.
    const std::vector<Case> cases = {
        {"Bool", "If", 0, [](Animator* a) { a->SetBool("P", true); }, true},
        {"Bool", "If", 0, [](Animator*) {}, false},
        {"Bool", "IfNot", 0, [](Animator*) {}, true},
        {"Int", "Greater", 3, [](Animator* a) { a->SetInteger("P", 4); }, true},
        {"Int", "Greater", 3, [](Animator* a) { a->SetInteger("P", 3); }, false},
        {"Int", "Less", 3, [](Animator* a) { a->SetInteger("P", 2); }, true},
        {"Int", "Less", 3, [](Animator* a) { a->SetInteger("P", 3); }, false},
        {"Int", "Equals", 3, [](Animator* a) { a->SetInteger("P", 3); }, true},
        {"Int", "Equals", 3, [](Animator* a) { a->SetInteger("P", -3); }, false},
        {"Int", "NotEqual", 3, [](Animator* a) { a->SetInteger("P", 4); }, true},
        {"Int", "NotEqual", 3, [](Animator* a) { a->SetInteger("P", 3); }, false},
        {"Float", "Greater", 0.5f, [](Animator* a) { a->SetFloat("P", 0.51f); }, true},
        {"Float", "Greater", 0.5f, [](Animator* a) { a->SetFloat("P", 0.5f); }, false},
        {"Float", "Less", 0.5f, [](Animator* a) { a->SetFloat("P", -1.0f); }, true},
        {"Float", "Less", 0.5f, [](Animator* a) { a->SetFloat("P", 0.5f); }, false},
        {"Trigger", "If", 0, [](Animator* a) { a->SetTrigger("P"); }, true},
        {"Trigger", "If", 0, [](Animator*) {}, false},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the trace is put together from their fields.
        SCOPED_TRACE(std::string(c.type) + " " + c.mode + " " + std::to_string(c.threshold) +
                     (c.moves ? " moves" : " stays"));
        Runtime::ResetAll();
        // A is the start state because it is listed first and no default is named. The threshold
        // is written as a decimal, 3.000000 for an Int too.
        std::string json = std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type +
                           R"("}], "layers": [{"states": [{"name": "A", "loop": true}, {"name": "B"}],
                 "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P", "mode": ")" +
                           c.mode + R"(", "threshold": )" + std::to_string(c.threshold) + "}]}]}]}";
        Animator* animator = Make(json);
        c.set(animator);
        StepFrames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), c.moves ? "B" : "A");
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    Animator* animator = Make();
    animator->SetTrigger("Jump");
    StepFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
    EXPECT_FALSE(animator->GetBool("Jump")) << "taken by the transition";
    // Jump lasts 1 s and goes back to Idle at its end; with the trigger spent it does not come again.
    EXPECT_TRUE(Runtime::RunUntil([&] { return animator->IsInState("Idle"); }, 20, Runtime::Seconds(kFrame)));
    // A trigger still set would send Idle to Jump again in the next frame, so ten quiet frames
    // show that it was spent.
    StepFrames(10);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilAStateTestsIt) {
    Animator* animator = Make();
    animator->SetBool("Running", true);
    StepFrames(1);
    ASSERT_EQ(animator->GetCurrentStateName(), "Run");
    animator->SetTrigger("Jump"); // Run has no transition on it
    // A trigger that no transition of the current state tests is kept, not dropped at the end of
    // the frame.
    StepFrames(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
    EXPECT_TRUE(animator->GetBool("Jump"));
    // The layer takes one transition per frame here: the first goes from Run to Idle, and only the
    // next one tests the waiting trigger from Idle.
    animator->SetBool("Running", false);
    StepFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    StepFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Jump");

    // A trigger reset before any state tests it never fires.
    Runtime::ResetAll();
    animator = Make();
    // No frame runs between these calls, so only the final values count: in Run, with Running
    // false and the trigger unset.
    animator->Play("Run");
    animator->SetBool("Running", true);
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    animator->SetBool("Running", false);
    // The first frame goes back to Idle, and the other two give Idle the chance to jump if the
    // trigger had survived the reset.
    StepFrames(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeOfAOnePassStateAndOfALoopingState) {
    // Once starts as the first state listed, and its exit time is its only reason to leave. After
    // has no way out, so it can be checked whenever it is reached.
    const char* json = R"({
      "parameters": [{"name": "Go", "type": "Bool"}],
      "layers": [{"states": [
          {"name": "Once", "duration": 1.0},
          {"name": "Loop", "duration": 1.0, "loop": true},
          {"name": "After"}],
        "transitions": [
          {"from": "Once", "to": "After", "hasExitTime": true, "exitTime": 1.0},
          {"from": "Loop", "to": "After", "hasExitTime": true, "exitTime": 0.5,
           "conditions": [{"parameter": "Go", "mode": "If"}]}]}]})";
    Animator* animator = Make(json);
    // Nine frames bring Once to 0.9, just short of its exit time.
    StepFrames(9);
    EXPECT_EQ(animator->GetCurrentStateName(), "Once");
    StepFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "After") << "leaves in the frame its time reaches 1";

    // The looping state leaves only as a pass crosses its exit time with the condition holding.
    animator->Play("Loop", 0, 0.0f);
    StepFrames(7); // 0.7: the first 0.5 passed without the condition
    // Set at 0.7, after this pass has gone by 0.5. Having passed the exit time earlier is not
    // enough, so Loop must go round and leave at 1.5.
    animator->SetBool("Go", true);
    StepFrames(7); // 1.4
    EXPECT_EQ(animator->GetCurrentStateName(), "Loop");
    StepFrames(1); // 1.5
    EXPECT_EQ(animator->GetCurrentStateName(), "After");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndNotToThemselves) {
    // The move from A to B is listed first and its condition holds too, so Hurt can win only
    // because any-state transitions are tested ahead of the state's own.
    const char* json = R"({
      "parameters": [{"name": "Hit", "type": "Bool"}, {"name": "Go", "type": "Bool"}],
      "layers": [{"states": [{"name": "A", "loop": true}, {"name": "B", "loop": true}, {"name": "Hurt", "loop": true}],
        "transitions": [
          {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]},
          {"anyState": true, "to": "Hurt", "conditions": [{"parameter": "Hit", "mode": "If"}]}]}]})";
    Animator* animator = Make(json);
    animator->SetBool("Go", true);
    animator->SetBool("Hit", true);
    StepFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hurt");
    // Hit stays true in these frames. Entering Hurt again in each one would keep its time near 0
    // instead of letting it reach 0.5.
    StepFrames(5);
    EXPECT_EQ(animator->GetCurrentStateName(), "Hurt");
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-4) << "not restarted by its own any-state transition";
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerPass) {
    // Walk lists its events in reverse, so the order recorded below also shows that they are
    // sorted by time.
    const char* json = R"({"layers": [{"states": [
        {"name": "Walk", "duration": 1.0, "loop": true, "events": [
            {"time": 0.5, "function": "Step", "parameter": "right"},
            {"time": 0.0, "function": "Step", "parameter": "left"}]},
        {"name": "Bow", "duration": 1.0, "events": [{"time": 1.0, "function": "Done"}]}]}]})";
    Animator* animator = Make(json);
    // Added after the controller has started, yet it still gets the event at time 0: that one is
    // raised by the first update, not on entering the state.
    auto* recorder = object->AddComponent<EventRecorder>();

    StepFrames(25); // 2.5 passes: left at 0, 1, 2 and right at 0.5, 1.5, 2.5
    std::vector<std::string> order;
    for (const auto& e : recorder->events)
        order.push_back(e.parameter);
    EXPECT_EQ(order, (std::vector<std::string>{"left", "right", "left", "right", "left", "right"}));

    // One long frame over several passes raises each pass's events, in time order.
    recorder->events.clear();
    animator->Play("Walk", 0, 0.0f);
    // From 0 to 2.2 the times passed are 0, 0.5, 1, 1.5 and 2, which makes five events from a
    // single call.
    animator->Advance(2.2f);
    order.clear();
    for (const auto& e : recorder->events)
        order.push_back(e.parameter);
    EXPECT_EQ(order, (std::vector<std::string>{"left", "right", "left", "right", "left"}));

    // An event at the end of a one-pass state fires once, when it ends.
    recorder->events.clear();
    animator->Play("Bow", 0, 0.0f);
    // Three seconds are three times Bow's length. It has no transition and stays at its end, where
    // the event must not repeat.
    StepFrames(30);
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].function, "Done");
    EXPECT_EQ(recorder->events[0].parameter, "");

    // Played from a later time, the events before it do not fire.
    recorder->events.clear();
    // Three frames take Walk from 0.6 to 0.9, after the event at 0.5 and before the next pass
    // raises the one at 0.
    animator->Play("Walk", 0, 0.6f);
    StepFrames(3);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(AnimatorTest, AnEventHandlerThatChangesStateEndsTheOldStatesEvents) {
    const char* json = R"({"layers": [{"states": [
        {"name": "Walk", "duration": 1.0, "loop": true, "events": [
            {"time": 0.2, "function": "Switch"}, {"time": 0.3, "function": "Late"}]},
        {"name": "Stand", "loop": true}]}]})";
    Animator* animator = Make(json);
    auto* recorder = object->AddComponent<EventRecorder>();
    // Calls Play while the animator is in the middle of raising Walk's events.
    recorder->onEvent = [&](const std::string& fn) {
        if (fn == "Switch")
            animator->Play("Stand");
    };
    // 0.5 s covers both events, at 0.2 and 0.3, so Late is missing only because the state changed.
    // Stand stays at 0, as the rest of this step is not passed on to it.
    animator->Advance(0.5f);
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].function, "Switch");
    EXPECT_EQ(animator->GetCurrentStateName(), "Stand");
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, EventsWithoutAReceiverAreLogged) {
    const char* json = R"({"layers": [{"states": [
        {"name": "Walk", "duration": 1.0, "loop": true, "events": [{"time": 0.1, "function": "Unknown"}]}]}]})";
    Make(json);
    // Goes past the event at 0.1 with no component there to receive it. The message names the
    // function, the state and the object.
    StepFrames(3);
    EXPECT_TRUE(Logged("Animator::RaiseEvent: no receiver for 'Unknown'. state(Walk), object(Hero)"));
    logLines.clear();
    object->AddComponent<EventRecorder>(); // answers "Unknown" as unknown too
    // Ten frames are one full pass from 0.3 to 1.3, so the event comes up again at 1.1. A receiver
    // that returns false is reported just like a missing one.
    StepFrames(10);
    EXPECT_TRUE(Logged("no receiver for 'Unknown'"));
}

TEST_F(AnimatorTest, DisablingStartsOverUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "reset");
        Runtime::ResetAll();
        Animator* animator = Make();
        // Has to be set before the object is disabled below.
        animator->keepAnimatorStateOnDisable = keep;
        animator->SetBool("Running", true);
        animator->SetInteger("Level", 9);
        // Enough frames for Run to be entered, so that keeping the state and resetting it give
        // different names.
        StepFrames(3);
        object->SetActive(false);
        object->SetActive(true);
        // Read straight after the object is enabled, before a frame runs. Without the flag, both
        // the state and the parameters go back to the controller's defaults, so Level drops from 9
        // to 2.
        EXPECT_EQ(animator->GetCurrentStateName(), keep ? "Run" : "Idle");
        EXPECT_EQ(animator->GetInteger("Level"), keep ? 9 : 2);
    }
}

TEST_F(AnimatorTest, ControllersByKeyFromTheRegistry) {
    GameObject* go = GameObject::Create("Npc");
    auto* animator = go->AddComponent<Animator>();
    // An unknown key is refused with a log line that names the object, and the animator is left
    // without a controller.
    EXPECT_FALSE(animator->SetController("NoSuchController"));
    EXPECT_TRUE(Logged("Animator::SetController: no controller 'NoSuchController' for 'Npc'"));
    EXPECT_FALSE(animator->HasController());
    // Using an animator without a controller is logged and otherwise does nothing.
    animator->Play("Idle");
    EXPECT_TRUE(Logged("Animator::Play: no controller on 'Npc'"));

    AnimatorControllerRegistry::Register("Mine", Controller(kMain));
    EXPECT_TRUE(animator->SetController("Mine"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // The typed null pointer picks the overload that takes a controller, not the one that takes a
    // key. It removes the controller, and the state name becomes empty.
    animator->SetController(std::shared_ptr<const AnimatorControllerAsset>{});
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    // An animator without a controller must also get through a frame.
    StepFrames(1);
}

TEST_F(AnimatorTest, DestroyingTheObjectFromAnEventStopsTheUpdate) {
    const char* json = R"({"layers": [{"states": [
        {"name": "Walk", "duration": 1.0, "loop": true, "events": [
            {"time": 0.1, "function": "Die"}, {"time": 0.2, "function": "After"}]}]}]})";
    Make(json);
    auto* recorder = object->AddComponent<EventRecorder>();
    // Destroys the object, and the animator with it, while that animator is still raising events.
    recorder->onEvent = [&](const std::string&) { Object::DestroyImmediate(object); };
    // 0.5 s would cover both events, so the one at 0.2 can be held back only by the update
    // stopping after the first handler.
    object->GetComponent<Animator>()->Advance(0.5f);
    EXPECT_EQ(recorder->events.size(), 1u);
    // Later frames have to run with the object already gone.
    StepFrames(2);
}

} // namespace
