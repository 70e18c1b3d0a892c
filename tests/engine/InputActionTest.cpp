/*
 * Drives injected pointer, mouse and key events through a simulated frame loop and checks what the
 * input actions of the built-in definition report. The fixture hooks the input update into the
 * start of a frame, loads the definition, subscribes to four of its actions and then enables them,
 * so their callbacks land as lines of text in one shared list. An injected event shows no effect
 * until the next frame is stepped, which is why the tests inject, step and then look. They read
 * the list through a filter by action name, or ask an action directly about the current frame.
 */
#include "engine/EngineTestFixture.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/time/Time.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Sixty of these make one second, so a hold of 0.4 s spans about 24 frames and a time limit can be
// noticed up to one frame late.
constexpr double kInputActionFrame = 1.0 / 60.0;

class InputActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The frame loop updates input at the start of every frame.
        Runtime::AddHook(Runtime::Hook::BeginFrame, [] { InputSystem::Update(); });
        asset = InputActionAsset::FromJson(InputActionAsset::PlayDefinition());
        // A null asset or map has to end the set-up here, since the lines below dereference both.
        ASSERT_NE(asset, nullptr);
        play = asset->FindActionMap("Play");
        ASSERT_NE(play, nullptr);
        // SecondaryPosition is left out, so it adds nothing to the recorded events and has to be
        // queried directly.
        for (const char* name : {"Primary Contact", "PrimaryPosition", "Primary Tap", "Primary Hold"}) {
            InputAction* action = play->FindAction(name);
            ASSERT_NE(action, nullptr) << name;
            Record(*action);
        }
        // Enabling comes after the subscriptions, so that no event raised from here on is missed.
        asset->Enable();
    }

    void Record(InputAction& action) {
        // The callbacks run long after this call returns, so each holds its own copy of the name.
        // They also hold the fixture pointer, through which they append to the shared list in
        // order of arrival.
        const std::string name = action.Name();
        action.OnStarted().Subscribe(
            [this, name](const InputAction::CallbackContext&) { events.push_back(name + " started"); });
        action.OnPerformed().Subscribe(
            [this, name](const InputAction::CallbackContext&) { events.push_back(name + " performed"); });
        action.OnCanceled().Subscribe(
            [this, name](const InputAction::CallbackContext&) { events.push_back(name + " canceled"); });
    }

    // Steps whole frames until `seconds` of unscaled time have passed.
    static void Wait(double seconds) {
        Runtime::RunFor(Runtime::Seconds(seconds), Runtime::Seconds(kInputActionFrame));
    }
    static void Frame() { Runtime::Step(Runtime::Seconds(kInputActionFrame)); }

    // Picks the lines of one action and strips its name: for "Primary Tap" the entry "Primary Tap
    // started" gives "started". The space added to the prefix keeps a longer name with the same
    // beginning from matching.
    std::vector<std::string> Only(const std::string& action) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(action + " ", 0) == 0)
                out.push_back(e.substr(action.size() + 1));
        return out;
    }

    // The lookup is dereferenced unchecked, so the name must exist in the map. The set-up has
    // asserted this for the four actions it records.
    InputAction& Action(const char* name) { return *play->FindAction(name); }

    std::unique_ptr<InputActionAsset> asset;
    InputActionMap* play = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputActionTest, ThePlayMapHasItsFiveActionsWithTheirBindings) {
    struct Expected {
        const char* name;
        InputActionType type;
        const char* interactions;
        std::vector<std::string> paths;
    };
    const std::vector<Expected> expected{
        {"Primary Contact", InputActionType::Button, "", {"touchscreen/primaryTouch/press", "mouse/leftButton"}},
        {"PrimaryPosition", InputActionType::Value, "", {"touchscreen/primaryTouch/position", "pointer/position"}},
        {"SecondaryPosition", InputActionType::Value, "", {"touchscreen/touch1/position", "pointer/position"}},
        {"Primary Tap", InputActionType::Button, "tap", {"touchscreen/primaryTouch/tap", "mouse/leftButton"}},
        {"Primary Hold", InputActionType::Button, "hold", {"touchscreen/press", "mouse/leftButton"}},
    };
    EXPECT_EQ(asset->Name(), "InputControl");
    // A wrong count must stop the test, because the loop below uses one index for both lists.
    ASSERT_EQ(play->Actions().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.name);
        const InputAction& action = *play->Actions()[i];
        EXPECT_EQ(action.Name(), e.name);
        EXPECT_EQ(action.Type(), e.type);
        EXPECT_EQ(action.Interactions(), e.interactions);
        std::vector<std::string> paths;
        for (const auto& b : action.Bindings())
            paths.push_back(b.path);
        EXPECT_EQ(paths, e.paths);
    }
    EXPECT_FALSE(Logged("unknown control"));
}

TEST_F(InputActionTest, TapAndHoldAreTellApartByTheDefaultTimes) {
    struct Case {
        double heldSeconds;
        std::vector<std::string> tap;
        std::vector<std::string> hold;
    };
    // The limits are 0.2 s for a tap and 0.4 s for a hold. A press of 0.1 s is a tap and too short
    // for a hold, 0.3 s is too long for one and too short for the other, and 0.6 s performs the
    // hold, which is then canceled by the release.
    const std::vector<Case> cases{
        {0.1, {"started", "performed"}, {"started", "canceled"}},
        {0.3, {"started", "canceled"}, {"started", "canceled"}},
        {0.6, {"started", "canceled"}, {"started", "performed", "canceled"}},
    };
    EXPECT_EQ(InputSettings::TapTime(), 0.2);
    EXPECT_EQ(InputSettings::HoldTime(), 0.4);
    for (const auto& c : cases) {
        SCOPED_TRACE("held " + std::to_string(c.heldSeconds) + " s");
        events.clear();
        InputSystem::InjectPointerDown(0, {10.0f, 20.0f});
        // The press takes effect in this frame, so the waiting time below counts from a finger
        // that is already down.
        Frame();
        Wait(c.heldSeconds);
        InputSystem::InjectPointerUp(0, {10.0f, 20.0f});
        Frame();
        // The idle second gives a late or repeated event the chance to show up before the lists
        // are compared, and keeps the cases apart.
        Wait(1.0);
        EXPECT_EQ(Only("Primary Tap"), c.tap);
        EXPECT_EQ(Only("Primary Hold"), c.hold);
        EXPECT_EQ(Only("Primary Contact"), (std::vector<std::string>{"started", "performed", "canceled"}));
    }
}

TEST_F(InputActionTest, AHoldIsPerformedWhileTheFingerIsStillDown) {
    InputSystem::InjectPointerDown(0, {1.0f, 1.0f});
    Frame();
    const double pressedAt = Time::UnscaledTimeSeconds();
    // The hold has to be performed by the passing of time alone, as no further input is injected.
    // A limit of 60 frames is one second, well beyond the 0.4 s needed.
    ASSERT_TRUE(Runtime::RunUntil([&] { return Action("Primary Hold").WasPerformedThisFrame(); }, 60,
                                  Runtime::Seconds(kInputActionFrame)));
    const double heldFor = Time::UnscaledTimeSeconds() - pressedAt;
    // The small tolerance absorbs rounding in the summed frame times. The upper bound allows less
    // than one extra frame, so a hold noticed a frame too late fails.
    EXPECT_GE(heldFor, 0.4 - 1e-9);
    EXPECT_LT(heldFor, 0.4 + kInputActionFrame);
    EXPECT_TRUE(Action("Primary Contact").IsPressed());
    EXPECT_EQ(Action("Primary Hold").Phase(), InputActionPhase::Performed);
}

TEST_F(InputActionTest, SettingsChangeWhatCountsAsATapAndRefuseNonsense) {
    EXPECT_TRUE(InputSettings::SetTapTime(0.5));
    // Zero, negative and infinite times are refused with false, and a refused call leaves the
    // value set before: the tap time stays 0.5 and the hold time 0.4.
    EXPECT_FALSE(InputSettings::SetTapTime(0.0));
    EXPECT_FALSE(InputSettings::SetHoldTime(-1.0));
    EXPECT_FALSE(InputSettings::SetHoldTime(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(InputSettings::TapTime(), 0.5);
    EXPECT_EQ(InputSettings::HoldTime(), 0.4);
    InputSystem::InjectPointerDown(0, {});
    Frame();
    // With the default tap time of 0.2 s this press would cancel the tap; with 0.5 s it performs
    // it.
    Wait(0.3);
    InputSystem::InjectPointerUp(0, {});
    Frame();
    EXPECT_EQ(Only("Primary Tap"), (std::vector<std::string>{"started", "performed"}));
}

TEST_F(InputActionTest, ContactPhasesComeOnTheFramesOfPressAndRelease) {
    InputAction& contact = Action("Primary Contact");
    // The finger id is 4 on purpose: the primary touch is the first finger down, whatever its id.
    InputSystem::InjectPointerDown(4, {5.0f, 6.0f});
    Frame();
    EXPECT_TRUE(contact.WasPressedThisFrame());
    EXPECT_TRUE(contact.IsPressed());
    // A button without an interaction starts and performs in the same frame, and its cancel comes
    // with the release.
    EXPECT_EQ(Only("Primary Contact"), (std::vector<std::string>{"started", "performed"}));
    Frame();
    EXPECT_FALSE(contact.WasPressedThisFrame());
    InputSystem::InjectPointerUp(4, {5.0f, 6.0f});
    Frame();
    EXPECT_TRUE(contact.WasReleasedThisFrame());
    EXPECT_FALSE(contact.IsPressed());
    EXPECT_EQ(contact.Phase(), InputActionPhase::Waiting);
    EXPECT_EQ(Only("Primary Contact"), (std::vector<std::string>{"started", "performed", "canceled"}));
}

// Both events arrive before a single update, yet the press is reported in the first frame and the
// release in the second. Were they merged, a quick tap at a low frame rate would be lost.
TEST_F(InputActionTest, APressAndReleaseBetweenTwoFramesIsStillATap) {
    InputSystem::InjectPointerDown(0, {3.0f, 3.0f});
    InputSystem::InjectPointerUp(0, {3.0f, 3.0f});
    Frame();
    EXPECT_TRUE(Action("Primary Contact").WasPressedThisFrame());
    Frame();
    EXPECT_TRUE(Action("Primary Contact").WasReleasedThisFrame());
    EXPECT_TRUE(Action("Primary Tap").WasPerformedThisFrame());
}

// A cancel ends the contact like a release does, but the tap must not be performed although the
// touch was far shorter than the tap time.
TEST_F(InputActionTest, ACanceledTouchIsNoTap) {
    InputSystem::InjectPointerDown(0, {});
    Frame();
    InputSystem::InjectPointerCancel(0);
    Frame();
    EXPECT_EQ(Only("Primary Tap"), (std::vector<std::string>{"started", "canceled"}));
    EXPECT_TRUE(Action("Primary Contact").WasReleasedThisFrame());
}

TEST_F(InputActionTest, PositionIsPerformedOnlyInFramesWhereItChanged) {
    InputAction& position = Action("PrimaryPosition");
    InputSystem::InjectPointerDown(0, {100.0f, 200.0f});
    Frame();
    EXPECT_TRUE(position.WasPerformedThisFrame());
    EXPECT_EQ(position.ReadVector2(), (Vector2{100.0f, 200.0f}));
    Frame();
    EXPECT_FALSE(position.WasPerformedThisFrame());
    InputSystem::InjectPointerMove(0, {110.0f, 190.0f});
    Frame();
    EXPECT_TRUE(position.WasPerformedThisFrame());
    EXPECT_EQ(position.ReadVector2(), (Vector2{110.0f, 190.0f}));
    // After the release the last position stays readable.
    InputSystem::InjectPointerUp(0, {110.0f, 190.0f});
    // One frame reports the release and the next no longer has the touch, so the read below can't
    // come from a live finger.
    Frame();
    Frame();
    EXPECT_EQ(position.ReadVector2(), (Vector2{110.0f, 190.0f}));
}

TEST_F(InputActionTest, TheMouseButtonActsAsTheFirstFinger) {
    InputSystem::InjectMouseMove({40.0f, 50.0f});
    InputSystem::InjectMouseDown({40.0f, 50.0f});
    Frame();
    EXPECT_TRUE(Action("Primary Contact").WasPressedThisFrame());
    EXPECT_EQ(Action("PrimaryPosition").ReadVector2(), (Vector2{40.0f, 50.0f}));
    // 0.05 s is well within the tap time of 0.2 s.
    Wait(0.05);
    InputSystem::InjectMouseUp({40.0f, 50.0f});
    Frame();
    EXPECT_TRUE(Action("Primary Tap").WasPerformedThisFrame());
}

TEST_F(InputActionTest, DisablingCancelsWhatIsRunningAndStopsEvents) {
    InputSystem::InjectPointerDown(0, {});
    Frame();
    events.clear();
    play->Disable();
    // Disabling raises the cancel at once, inside the call, as no frame is stepped in between.
    EXPECT_EQ(Only("Primary Hold"), (std::vector<std::string>{"canceled"}));
    EXPECT_EQ(Action("Primary Hold").Phase(), InputActionPhase::Disabled);
    events.clear();
    // This is longer than the hold time of 0.4 s, so a hold still running in secret would be
    // performed here.
    Wait(0.5);
    InputSystem::InjectPointerUp(0, {});
    Frame();
    EXPECT_TRUE(events.empty());
    // Enabled again while nothing is down, the next press starts afresh.
    play->Enable();
    InputSystem::InjectPointerDown(0, {});
    Frame();
    EXPECT_EQ(Only("Primary Contact"), (std::vector<std::string>{"started", "performed"}));
}

TEST_F(InputActionTest, BadDefinitionsGiveNoAssetAndSayWhy) {
    struct Case {
        const char* name;
        const char* json;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"not JSON", "{", "not a JSON object"},
        {"no maps", R"({"name":"X"})", "no list of maps"},
        {"unknown type", R"({"name":"X","maps":[{"name":"M","actions":[{"name":"A","type":"Stick"}]}]})",
         "unknown type Stick"},
        {"twice the same action", R"({"name":"X","maps":[{"name":"M","actions":[{"name":"A"},{"name":"A"}]}]})",
         "names action A twice"},
        {"binding without path",
         R"({"name":"X","maps":[{"name":"M","actions":[{"name":"A","bindings":[{"path":3}]}]}]})", "has no path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log for each case keeps a message of an earlier case from satisfying the
        // check.
        logLines.clear();
        EXPECT_EQ(InputActionAsset::FromJson(c.json), nullptr);
        EXPECT_TRUE(Logged(c.logged));
    }
    logLines.clear();
    // An unknown control is logged but doesn't refuse the asset. The action also has no type,
    // which shows that the type may be left out.
    auto odd = InputActionAsset::FromJson(
        R"({"name":"X","maps":[{"name":"M","actions":[{"name":"A","bindings":[{"path":"gamepad/a"}]}]}]})");
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(Logged("unknown control gamepad/a"));
}

TEST_F(InputActionTest, EscapeIsSeenInOneFrameOnlyAndNeedsAKeyboard) {
    EXPECT_FALSE(Keyboard::EscapePressedThisFrame());
    InputSystem::InjectEscape();
    // The injected key is still pending here, since no update has run yet.
    EXPECT_FALSE(Keyboard::EscapePressedThisFrame());
    Frame();
    EXPECT_TRUE(Keyboard::EscapePressedThisFrame());
    Frame();
    EXPECT_FALSE(Keyboard::EscapePressedThisFrame());

    Keyboard::SetPresent(false);
    InputSystem::InjectEscape();
    Frame();
    EXPECT_FALSE(Keyboard::EscapePressedThisFrame());
}

} // namespace
