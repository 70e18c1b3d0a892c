/*
 * Checks button components and their colour rules without real input: the tests call the pointer
 * handlers or Click directly, then step engine time by hand. Effects that must come at once are
 * checked before any frame runs, timed ones after a known number of frames. Steps of 0.125 s are
 * exact in binary, so a sum such as 8 x 0.125 = 1.0 meets a limit without rounding error. The
 * long-click tests build on the first fixture and add one ready-wired button whose events feed
 * counters.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/SystemUtility/Vibration.h"
#include "vantor/UI/UIAutoClickButton.h"
#include "vantor/UI/UIButtonColors.h"
#include "vantor/UI/UIButtonEvent.h"
#include "vantor/UI/UIClickReaction.h"
#include "vantor/UI/UILongClickButton.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using engine::Color;
using Vantor::SystemUtility::Vibration;
using namespace Vantor::UI;

// The tolerance absorbs float rounding in values such as 200/255 x 0.5, yet stays far below one
// 8-bit colour step of 1/255, about 0.0039.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class UIButtonsTest : public EngineTest {
protected:
    engine::GameObject* Widget(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        return object;
    }
    // Steps frames of `seconds` each.
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            engine::Runtime::Step(engine::Runtime::Seconds(seconds));
    }
    engine::PointerEventData pointer;
};

TEST_F(UIButtonsTest, ButtonColorsPickTheStateColourTimesTheMultiplier) {
    UIButtonColors colors;
    colors.colorMultiplier = 0.5f;
    struct Case {
        UIButtonColors::State state;
        Color expected;
    };
    const float grey = 200.0f / 255.0f * 0.5f;
    // The multiplier scales alpha too, so opaque white becomes 0.5 in all four channels and
    // 200/255 becomes about 0.392. Highlighted and None both come out black with alpha 0.5.
    const std::vector<Case> cases = {
        {UIButtonColors::State::Normal, {0.5f, 0.5f, 0.5f, 0.5f}},
        {UIButtonColors::State::Pressed, {grey, grey, grey, 0.5f}},
        {UIButtonColors::State::Disabled, {grey, grey, grey, 128.0f / 255.0f * 0.5f}},
        {UIButtonColors::State::Highlighted, {0, 0, 0, 0.5f}},
        {UIButtonColors::State::None, {0, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        ExpectColor(colors.ColorOf(c.state), c.expected);
    }

    auto* image = Widget("Graphic")->AddComponent<engine::Image>();
    colors.targetGraphic = image;
    // Passing true applies the colour at once, so the tint is checked without a frame in between.
    colors.DoStateTransition(UIButtonColors::State::Pressed, true);
    ExpectColor(image->tint(), {grey, grey, grey, 0.5f});
    // A fade runs on the unscaled clock: it completes while the game is frozen.
    engine::Time::SetTimeScale(0.0f);
    colors.DoStateTransition(UIButtonColors::State::Normal, false);
    Frames(10, 0.05);
    ExpectColor(image->tint(), {0.5f, 0.5f, 0.5f, 0.5f});
}

TEST_F(UIButtonsTest, AutoClickClicksAtPressThenAfterTheDelayAndEveryInterval) {
    auto* button = Widget("Auto")->AddComponent<UIAutoClickButton>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // A frame of zero length lets the new button start up without using any of the time measured
    // below.
    engine::Runtime::Step(engine::Runtime::Seconds(0.0));

    button->OnPointerDown(pointer);
    EXPECT_EQ(clicks, 1);
    Frames(7, 0.125); // 0.875 s: still within the initial delay
    EXPECT_EQ(clicks, 1);
    Frames(1, 0.125); // 1.0 s reached
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Logged("AutoClicked"));
    Frames(2, 0.125); // 0.25 s later
    EXPECT_EQ(clicks, 3);
    button->OnPointerUp(pointer);
    Frames(20, 0.125);
    EXPECT_EQ(clicks, 3);

    // Released within the delay: only the press clicked.
    button->OnPointerDown(pointer);
    // 0.5 s is half the initial delay, so the total rises from 3 to 4 by the press alone.
    Frames(4, 0.125);
    button->OnPointerUp(pointer);
    Frames(20, 0.125);
    EXPECT_EQ(clicks, 4);
}

TEST_F(UIButtonsTest, AutoClickSwitchedOffWhileHeldStopsAndIgnoresThePointer) {
    engine::GameObject* object = Widget("Auto");
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<UIAutoClickButton>();
    button->colors.targetGraphic = image;
    // Set before the first frame: an interval of zero is raised to 0.1 s by the time that frame
    // has run.
    button->autoInterval = 0.0f;
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    engine::Runtime::Step(engine::Runtime::Seconds(0.0));
    EXPECT_FLOAT_EQ(button->autoInterval, 0.1f);

    button->OnPointerDown(pointer);
    // Switching off also drops the held state, so the 2.5 s that follow pass the initial delay
    // without a click. The count stays at the one from the first press.
    button->SetInteractable(false);
    EXPECT_FALSE(button->IsPointerDown());
    Frames(20, 0.125);
    button->OnPointerDown(pointer);
    EXPECT_EQ(clicks, 1);
    Frames(2, 0.1);
    ExpectColor(image->tint(), Color{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f});
}

TEST_F(UIButtonsTest, ButtonEventReportsPressAndRelease) {
    auto* button = Widget("Button")->AddComponent<UIButtonEvent>();
    std::vector<std::string> seen;
    button->onPressed.Subscribe([&] { seen.push_back("pressed"); });
    button->onReleased.Subscribe([&] { seen.push_back("released"); });
    // No frame is stepped in this test: both events are raised inside the handler calls.
    button->OnPointerDown(pointer);
    EXPECT_TRUE(button->IsButtonPressed());
    button->OnPointerUp(pointer);
    EXPECT_FALSE(button->IsButtonPressed());
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(UIButtonsTest, ClickReactionRestartsThePunchFromTheStartingScale) {
    engine::GameObject* object = Widget("Button");
    // The scale must be set before the reaction is added, since the component takes its starting
    // scale on creation, as DefaultScale shows.
    object->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* button = object->AddComponent<engine::Button>();
    auto* reaction = object->AddComponent<UIClickReaction>();
    EXPECT_EQ(reaction->DefaultScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));

    ASSERT_TRUE(button->Click());
    Frames(2, 0.07);
    EXPECT_TRUE(reaction->IsReacting());
    EXPECT_NE(object->transform().LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    ASSERT_TRUE(button->Click());
    // A new click puts the scale back first. Punching from a half-finished scale would make that
    // scale the one to return to, and repeated clicks would drift away from 2.
    EXPECT_EQ(object->transform().LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    Frames(20, 0.05);
    EXPECT_FALSE(reaction->IsReacting());
    EXPECT_EQ(object->transform().LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));

    reaction->transformReactionTime = 0.0f;
    reaction->OnClick();
    EXPECT_FALSE(reaction->IsReacting());
}

class UILongClickButtonTest : public UIButtonsTest {
protected:
    // The base set-up has to run first, because Widget creates objects in the engine it prepares.
    void SetUp() override {
        UIButtonsTest::SetUp();
        engine::GameObject* object = Widget("Long");
        fill = object->AddComponent<engine::Image>();
        button = object->AddComponent<UILongClickButton>();
        button->imgFill = fill;
        button->useVibration = true;
        button->onLongClick.Subscribe([this] { ++longClicks; });
        button->onStartClick.Subscribe([this] { ++starts; });
    }
    engine::Image* fill = nullptr;
    UILongClickButton* button = nullptr;
    int longClicks = 0;
    int starts = 0;
};

TEST_F(UILongClickButtonTest, HoldingPastTheTimeRaisesOnceAndNeedsANewPress) {
    button->OnPointerDown(pointer);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Logged("OnpointerDown"));
    // A new button carries a pattern of 26 entries. A repeat of -1 plays it once; the table in the
    // vibration test has 0 for a repeating one.
    EXPECT_EQ(Vibration::LastRequest().pattern.size(), 26u);
    EXPECT_EQ(Vibration::LastRequest().repeat, -1);

    Frames(4, 0.125);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    Frames(4, 0.125); // exactly the hold time: not yet beyond it
    EXPECT_EQ(longClicks, 0);
    // The ninth frame brings the hold to 1.125 s, the first moment beyond the 1 s limit.
    Frames(1, 0.125);
    EXPECT_EQ(longClicks, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_EQ(Vibration::LastRequest().method, "cancel");
    Frames(20, 0.125);
    EXPECT_EQ(longClicks, 1);
}

TEST_F(UILongClickButtonTest, ReleaseBeforeTheTimeResetsAndRaisesNothing) {
    button->OnPointerDown(pointer);
    Frames(3, 0.125);
    button->OnPointerUp(pointer);
    EXPECT_TRUE(Logged("OnpointerUp"));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_EQ(Vibration::LastRequest().method, "cancel");
    Frames(20, 0.125);
    EXPECT_EQ(longClicks, 0);
}

TEST_F(UILongClickButtonTest, VibrationFollowsPatternRepeatAndHoldTime) {
    struct Case {
        const char* name;
        bool emptyPattern;
        bool repeat;
        float hold;
        std::int64_t milliseconds;
        int repeatIndex;
    };
    // A pattern request leaves milliseconds at -1. Without a pattern the hold time is cut to whole
    // seconds, so 1.5 s gives 1000 ms and 0.5 s gives 0. An endless hold also gives 0, as infinity
    // has no integer value.
    const std::vector<Case> cases = {
        {"pattern once", false, false, 1.0f, -1, -1},
        {"pattern repeating", false, true, 1.0f, -1, 0},
        {"whole seconds of the hold", true, false, 1.5f, 1000, -1},
        {"under a second", true, false, 0.5f, 0, -1},
        {"endless hold", true, false, std::numeric_limits<float>::infinity(), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pattern is never filled again, so the cases that need it have to come first in the
        // table.
        if (c.emptyPattern)
            button->pattern.clear();
        button->repeat = c.repeat;
        button->requireHoldTime = c.hold;
        button->OnPointerDown(pointer);
        // Read before the release below, which makes "cancel" the latest request.
        const auto& request = Vibration::LastRequest();
        EXPECT_EQ(request.method, "vibrate");
        EXPECT_EQ(request.hasPattern, !c.emptyPattern);
        EXPECT_EQ(request.milliseconds, c.milliseconds);
        if (!c.emptyPattern) {
            EXPECT_EQ(request.repeat, c.repeatIndex);
        }
        button->OnPointerUp(pointer);
    }
}

TEST_F(UILongClickButtonTest, ZeroHoldTimeFillsWithoutDividingByNothing) {
    button->requireHoldTime = 0.0f;
    button->useVibration = false;
    button->OnPointerDown(pointer);
    // One frame of 0.125 s is already beyond a hold of zero, so the long click comes on the first
    // frame and the fill is back at 0.
    Frames(1, 0.125);
    EXPECT_EQ(longClicks, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

} // namespace
