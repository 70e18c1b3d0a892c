/*
 * Checks how device events in the window's queue turn into the engine's mouse, touch, key, focus
 * and text state. Each test queues synthetic events and runs a frame with Runtime::Step, and only
 * then reads the result, because the events take effect during that step. Much of the state lasts
 * a single frame, such as a key press or the last phase of a touch, so the number of steps between
 * an event and its check matters. The text test also builds a small input field to follow typing
 * from the queue to the label.
 */
#include "WindowTestFixture.h"

#include "engine/camera/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/sdl/ScreenMapping.h"
#include "engine/sdl/SyntheticEvents.h"
#include "engine/time/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "engine/sdl/InputBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputSystem;
using engine::SyntheticEvents;
using engine::TouchPhase;
using engine::Vector2;
using Finger = SyntheticEvents::FingerPhase;

class InputBridgeTest : public WindowTest {
protected:
    // The base fixture is set up first, since the window is opened through it.
    void SetUp() override {
        WindowTest::SetUp();
        OpenWindow();
    }
    const engine::Window& Win() { return session->GetWindow(); }

    // Half a pixel of slack absorbs rounding in the float mapping between window and screen.
    static void ExpectAt(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
    }
};

TEST_F(InputBridgeTest, WindowPointsBecomeScreenPixelsFromTheLowerLeft) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        // Window points count down from the top, screen pixels up from the bottom. At twice the
        // size, (135, 270) becomes x 270 and y 2160 - 540 = 1620. A 1080 x 1080 screen is shown
        // 540 points square in the middle of the window, with bars of 270 above and below, so
        // window y 270 is the picture's top edge, screen y 1080.
        Vector2 window, screen;
    };
    // The window is 540 x 1080 points; the screen follows it until the game asks for a render size.
    const std::vector<Case> cases{
        {"same size", 540, 1080, {135, 270}, {135, 810}},
        {"upper-left corner", 540, 1080, {0, 0}, {0, 1080}},
        {"twice the window's size", 1080, 2160, {135, 270}, {270, 1620}},
        {"square screen shown between bars", 1080, 1080, {270, 540}, {540, 540}},
        {"top edge of a barred picture", 1080, 1080, {270, 270}, {540, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the motion is queued, so the new size is already in force when the step
        // handles the event.
        engine::Screen::SetResolution(c.screenWidth, c.screenHeight, false);
        SyntheticEvents::MouseMotion(Win(), c.window.x, c.window.y);
        engine::Runtime::Step();
        ExpectAt(InputSystem::MousePosition(), c.screen);
    }
}

TEST_F(InputBridgeTest, MouseButtonIsTheMousePointerAndTouchMadeMouseEventsAreDropped) {
    // Systems can report a finger a second time as a mouse event. Taking both would turn one tap
    // into two presses.
    SyntheticEvents::MouseButtonFromTouch(Win(), 100, 100, true);
    engine::Runtime::Step();
    EXPECT_FALSE(InputSystem::IsMouseButtonDown()) << "the finger already came as a touch";

    SyntheticEvents::MouseButton(Win(), 270, 540, true);
    engine::Runtime::Step();
    EXPECT_TRUE(InputSystem::IsMouseButtonDown());
    ExpectAt(InputSystem::MousePosition(), {270, 540});
    EXPECT_EQ(InputSystem::TouchCount(), 0) << "the mouse is no finger";

    SyntheticEvents::MouseButton(Win(), 280, 540, false);
    engine::Runtime::Step();
    EXPECT_FALSE(InputSystem::IsMouseButtonDown());
}

TEST_F(InputBridgeTest, FingersBecomeTheTouchListWithTheLowestFreePointerIds) {
    // Finger positions are fractions of the window from its upper-left corner: (0.25, 0.25) is the
    // point (135, 270), or screen (135, 810). The large device ids are replaced by small pointer
    // ids in the order the fingers went down, 0 for 7001 and 1 for 9002.
    SyntheticEvents::Finger(Win(), 7001, 0.25f, 0.25f, Finger::Down);
    SyntheticEvents::Finger(Win(), 9002, 0.75f, 0.5f, Finger::Down);
    engine::Runtime::Step();
    ASSERT_EQ(InputSystem::TouchCount(), 2);
    const engine::Touch* first = InputSystem::FindTouch(0);
    const engine::Touch* second = InputSystem::FindTouch(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->phase, TouchPhase::Began);
    ExpectAt(first->position, {135, 810});
    ExpectAt(second->position, {405, 540});

    SyntheticEvents::Finger(Win(), 7001, 0.3f, 0.25f, Finger::Move);
    SyntheticEvents::Finger(Win(), 9002, 0.75f, 0.5f, Finger::Up);
    engine::Runtime::Step();
    ASSERT_NE(InputSystem::FindTouch(0), nullptr);
    EXPECT_EQ(InputSystem::FindTouch(0)->phase, TouchPhase::Moved);
    // A lifted finger stays in the list for the frame in which it ends, so game code can still see
    // the Ended phase.
    ASSERT_NE(InputSystem::FindTouch(1), nullptr);
    EXPECT_EQ(InputSystem::FindTouch(1)->phase, TouchPhase::Ended);

    // The freed id goes to the next finger down.
    SyntheticEvents::Finger(Win(), 5003, 0.5f, 0.5f, Finger::Down);
    // This step drops the ended touch, which frees id 1, and in the same step gives that id to
    // finger 5003.
    engine::Runtime::Step();
    ASSERT_NE(InputSystem::FindTouch(1), nullptr);
    EXPECT_EQ(InputSystem::FindTouch(1)->phase, TouchPhase::Began);
    // Finger 7001 is still held and 5003 has just come down.
    EXPECT_EQ(session->GetWindow().Input().FingersDown(), 2);

    // A finger that was never down moves or lifts nothing.
    SyntheticEvents::Finger(Win(), 4242, 0.1f, 0.1f, Finger::Up);
    engine::Runtime::Step();
    EXPECT_EQ(InputSystem::TouchCount(), 2);
}

TEST_F(InputBridgeTest, EscapeAndTheBackKeyAreOneBackPressEachWithoutRepeats) {
    SyntheticEvents::EscapeKey(Win());
    engine::Runtime::Step();
    EXPECT_TRUE(engine::Keyboard::EscapePressedThisFrame());

    // The second argument marks the event as a key repeat, as a held key sends it.
    SyntheticEvents::EscapeKey(Win(), true);
    engine::Runtime::Step();
    EXPECT_FALSE(engine::Keyboard::EscapePressedThisFrame()) << "holding the key is not another press";

    // The back key is read through the same Escape flag, so game code has one check for both.
    SyntheticEvents::BackKey(Win());
    engine::Runtime::Step();
    EXPECT_TRUE(engine::Keyboard::EscapePressedThisFrame());
}

TEST_F(InputBridgeTest, FocusLossPausesAndCancelsTouchesAndRegainingResumes) {
    // Collects both kinds of notice in one list, so the order between them can be checked as well
    // as their number.
    std::vector<std::string> heard;
    auto pause =
        engine::Application::OnPause.Subscribe([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
    auto focus =
        engine::Application::OnFocus.Subscribe([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });

    SyntheticEvents::Finger(Win(), 1, 0.5f, 0.5f, Finger::Down);
    // The touch has to be known before the focus goes; otherwise there would be nothing to cancel.
    engine::Runtime::Step();
    SyntheticEvents::Focus(Win(), false);
    SyntheticEvents::Focus(Win(), false);
    engine::Runtime::Step();
    EXPECT_TRUE(engine::Application::IsPaused());
    EXPECT_FALSE(engine::Application::IsFocused());
    // Losing focus is told before the pause, and on return the order is reversed: resume first,
    // then focus.
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause"})) << "a second loss changes nothing";
    ASSERT_NE(InputSystem::FindTouch(0), nullptr);
    EXPECT_EQ(InputSystem::FindTouch(0)->phase, TouchPhase::Canceled) << "a touch cut off by focus loss is no tap";

    heard.clear();
    SyntheticEvents::Focus(Win(), true);
    engine::Runtime::Step();
    EXPECT_FALSE(engine::Application::IsPaused());
    EXPECT_EQ(heard, (std::vector<std::string>{"resume", "focus"}));

    // The handlers write to the local `heard` while the events are static, so the subscriptions
    // must not outlive this function.
    engine::Application::OnPause.Unsubscribe(pause);
    engine::Application::OnFocus.Unsubscribe(focus);
}

TEST_F(InputBridgeTest, ClosingTheWindowQuits) {
    // Shows that the quit request below comes from the close event and was not left over from
    // earlier.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    SyntheticEvents::CloseRequest(Win());
    engine::Runtime::Step();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(InputBridgeTest, TypedAndComposedTextReachesOnlyTheFocusedField) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::Ensure(*canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* fieldObject = engine::GameObject::Create("Field", canvas);
    engine::RectTransform::Ensure(*fieldObject).SetSizeDelta({400, 80});
    fieldObject->AddComponent<engine::Image>();
    auto* field = fieldObject->AddComponent<engine::InputField>();
    engine::GameObject* labelObject = engine::GameObject::Create("Label", fieldObject);
    engine::RectTransform::Ensure(*labelObject);
    auto* label = labelObject->AddComponent<engine::Text>();
    field->SetTextComponent(label);
    // Leaves room for the five characters typed below, which take 11 bytes. A limit counted in
    // bytes would cut them off.
    field->SetCharacterLimit(8);
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe([&ended](std::string text) { ended.push_back(text); });

    // Nothing is focused: the system's text input is off and typing goes nowhere.
    engine::Runtime::Step();
    EXPECT_FALSE(engine::InputBridge::IsTextInputActive());
    SyntheticEvents::TextInput(Win(), "x");
    engine::Runtime::Step();
    EXPECT_EQ(field->text(), "");

    field->ActivateInputField();
    // Text input is switched on during a step, so the focus needs a frame before the system starts
    // sending text.
    engine::Runtime::Step();
    EXPECT_TRUE(engine::InputBridge::IsTextInputActive()) << "text input runs while a field is focused";

    SyntheticEvents::TextInput(Win(), "Pe");
    engine::Runtime::Step();
    EXPECT_EQ(field->text(), "Pe");

    // A Korean syllable as an input method composes it: shown while composing, part of the text once committed.
    SyntheticEvents::TextEditing(Win(), "\xE3\x84\xB2"); // the jamo ㄲ
    engine::Runtime::Step();
    EXPECT_EQ(field->text(), "Pe");
    // The unfinished syllable is kept apart from the text, and only the label shows the two
    // joined.
    EXPECT_EQ(field->composition(), "\xE3\x84\xB2");
    EXPECT_EQ(label->text(), "Pe\xE3\x84\xB2");
    SyntheticEvents::BackspaceKey(Win());
    engine::Runtime::Step();
    EXPECT_EQ(field->text(), "Pe") << "backspace while composing belongs to the input method";
    SyntheticEvents::TextEditing(Win(), "\xEA\xBD\x83"); // 꽃 being composed
    SyntheticEvents::TextInput(Win(), "\xEA\xBD\x83");
    // The last composition and its commit arrive in the same step. The commit must also clear the
    // composition, or the label would show the syllable twice.
    engine::Runtime::Step();
    EXPECT_EQ(field->text(), "Pe\xEA\xBD\x83");
    EXPECT_EQ(field->composition(), "");
    // Chinese committed as a whole phrase.
    SyntheticEvents::TextInput(Win(), "\xE8\x8A\xB1\xE5\xBA\x97");
    engine::Runtime::Step();
    EXPECT_EQ(field->text(), "Pe\xEA\xBD\x83\xE8\x8A\xB1\xE5\xBA\x97");
    // Counts characters, not bytes: two Latin letters, one Korean syllable and two Chinese
    // characters.
    EXPECT_EQ(engine::InputField::CharacterCount(field->text()), 5);

    SyntheticEvents::BackspaceKey(Win());
    engine::Runtime::Step();
    // Backspace removes the whole last character, all three of its bytes. Removing a single byte
    // would leave broken UTF-8.
    EXPECT_EQ(field->text(), "Pe\xEA\xBD\x83\xE8\x8A\xB1");
    EXPECT_TRUE(ended.empty());
    SyntheticEvents::EnterKey(Win());
    engine::Runtime::Step();
    // The handler is called once, on Enter, with the final text; typing and backspace did not call
    // it.
    EXPECT_EQ(ended, (std::vector<std::string>{"Pe\xEA\xBD\x83\xE8\x8A\xB1"}));
    EXPECT_FALSE(field->isFocused());
    // The field lost its focus in the step before; the system's text input is checked only after
    // one more.
    engine::Runtime::Step();
    EXPECT_FALSE(engine::InputBridge::IsTextInputActive()) << "text input stops with the focus";
    EXPECT_FALSE(engine::Keyboard::EscapePressedThisFrame());
}

} // namespace
