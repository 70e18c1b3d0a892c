/*
 * Drives the switch widgets through a simulated runtime and checks the state a user would see:
 * colours, sprites, fill amounts, handle positions and reported changes. A scenario builds its
 * widgets by hand, fills in their fields while a spawn batch is open, then steps frames of a
 * chosen length and reads the widgets back. Time moves only through these steps, so a blink or
 * slide can be pinned to an exact frame. The controller scenarios share one fixed track geometry,
 * and their slides also share a static progress value, so they affect one another when they run
 * together.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "vantor/UI/ToggleController.h"
#include "vantor/UI/UIBaseSwitch.h"
#include "vantor/UI/UISwitchColor.h"
#include "vantor/UI/UISwitchImage.h"
#include "vantor/UI/UIToggleSwitch.h"
#include "vantor/UI/UIVolumeSlider.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::Color;
using namespace Vantor::UI;

class UISwitchTest : public EngineTest {
protected:
    // The RectTransform is added here, so callers can set sizes and add UI components to the
    // result straight away.
    engine::GameObject* Widget(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::RectTransform>();
        return object;
    }
    // Callers use steps of 0.25 and 0.125, which binary floating point holds exactly. Sums such as
    // 4 x 0.25 therefore hit their limits without rounding, which the frame-exact expectations
    // depend on.
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            engine::Runtime::Step(engine::Runtime::Seconds(seconds));
    }
};

// Counts its switches.
class CountingSwitch : public UIBaseSwitch {
public:
    // The base class runs first, so the state has changed by the time the call is counted. Calls
    // are counted, not changes: switching to the state already shown counts too.
    void Switch(bool on) override {
        UIBaseSwitch::Switch(on);
        ++switches;
    }
    int switches = 0;
};

// With duration 2 and interval 0.5, the switches fall at 0.5, 1.0, 1.5, 2.0 and 2.5 seconds. At
// 2.0 the elapsed time equals the duration but does not exceed it, so a fifth switch follows
// before the blink ends. Without a duration, ten seconds give 10 / 0.5 = 20.
TEST_F(UISwitchTest, BlinkingSwitchEndsOnceTheElapsedTimeExceedsTheDuration) {
    struct Case {
        const char* name;
        float duration, interval;
        int switches;
    };
    const std::vector<Case> cases = {
        {"duration 2, interval 0.5", 2.0f, 0.5f, 5},
        {"no interval: nothing", 2.0f, 0.0f, 0},
        {"no duration: until stopped", 0.0f, 0.5f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole test, so the loop resets the runtime itself to
        // keep the cases apart.
        engine::Runtime::ResetAll();
        CountingSwitch* blink = nullptr;
        {
            // The fields are set while the batch is open and the checks come after it closes. The
            // component has to start with the configured values, not with its defaults.
            engine::SpawnBatch batch;
            blink = Widget("Blink")->AddComponent<CountingSwitch>();
            blink->autoSwitching = true;
            blink->switchingDuration = c.duration;
            blink->switchingInterval = c.interval;
        }
        EXPECT_EQ(blink->switches, 1); // switched off at creation
        EXPECT_FALSE(blink->IsOn());
        Frames(40, 0.25); // ten seconds
        // Subtracting one leaves out the switch made at creation.
        EXPECT_EQ(blink->switches - 1, c.switches);
        // After ten seconds only the case with an interval and no duration may still be running.
        EXPECT_EQ(blink->IsSwitching(), c.duration <= 0.0f && c.interval > 0.0f);
    }
}

// One switch at creation and two in the first second make three. The two disabled seconds would
// have added four more. Enabling begins a new wait instead of switching at once, so the half
// second after it brings exactly one.
TEST_F(UISwitchTest, DisablingStopsTheBlinkAndEnablingStartsIt) {
    CountingSwitch* blink = nullptr;
    {
        engine::SpawnBatch batch;
        blink = Widget("Blink")->AddComponent<CountingSwitch>();
        blink->autoSwitching = true;
        blink->switchingInterval = 0.5f;
    }
    Frames(4, 0.25);
    EXPECT_EQ(blink->switches, 3);
    blink->SetEnabled(false);
    Frames(8, 0.25);
    EXPECT_EQ(blink->switches, 3);
    EXPECT_FALSE(blink->IsSwitching());
    blink->SetEnabled(true);
    Frames(2, 0.25);
    EXPECT_EQ(blink->switches, 4);
}

// The colour switch drives an image and a text together, while the picture switch drives the
// sprite and visibility of an image on its own object.
TEST_F(UISwitchTest, ColourAndImageSwitchesShowTheirState) {
    engine::GameObject* object = Widget("Switches");
    auto* image = object->AddComponent<engine::Image>();
    auto* label = Widget("Label", object)->AddComponent<engine::Text>();
    UISwitchColor* colour = nullptr;
    UISwitchImage* picture = nullptr;
    {
        engine::SpawnBatch batch;
        colour = object->AddComponent<UISwitchColor>();
        colour->img = image;
        colour->colorOn = {1, 0, 0, 1};
        colour->colorOff = {0, 0, 1, 1};
        colour->text = label;
        // The first colour of the pair is for on, the second for off, as the label checks below
        // show.
        colour->textColor = {{0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};
        picture = Widget("Picture")->AddComponent<UISwitchImage>();
        picture->img = picture->gameObject().AddComponent<engine::Image>();
        picture->spriteOn = "ui/on";
    }
    // Nothing has called Switch yet: the off colours come from the start of the component when the
    // batch closes.
    EXPECT_EQ(image->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(label->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    colour->Switch(true);
    EXPECT_TRUE(colour->IsOn());
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(label->color(), (Color{0, 1, 0, 1}));

    EXPECT_FALSE(picture->img->enabled()); // off without an off picture: hidden
    picture->Switch(true);
    EXPECT_TRUE(picture->img->enabled());
    EXPECT_EQ(picture->img->sprite(), "ui/on");
    // Going back to off has to hide the image again, so the hidden state is not just a leftover
    // from creation.
    picture->Switch(false);
    EXPECT_FALSE(picture->img->enabled());
}

// The callback reports a difference between the toggle's earlier state and the initial one passed
// in. The attached display is brought to the initial state whether or not a call is made.
TEST_F(UISwitchTest, ToggleSwitchCallsBackOnlyForAChangeWithItsId) {
    struct Case {
        const char* name;
        bool start, initial;
        std::vector<std::pair<int, bool>> calls;
    };
    const std::vector<Case> cases = {
        {"same state: no call", false, false, {}},
        {"other state: one call", false, true, {{7, true}}},
        {"on to off", true, false, {{7, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::ResetAll();
        engine::GameObject* object = Widget("Tab");
        auto* toggle = object->AddComponent<engine::Toggle>();
        // The starting state is set silently and before the wrapper exists, so the recorded calls
        // can only stem from Initialize.
        toggle->SetIsOnWithoutNotify(c.start);
        CountingSwitch* display = Widget("Display")->AddComponent<CountingSwitch>();
        auto* wrapper = object->AddComponent<UIToggleSwitch>();
        wrapper->uiSwitches = {display};
        std::vector<std::pair<int, bool>> calls;
        wrapper->Initialize(7, c.initial, [&](int id, bool on) { calls.emplace_back(id, on); });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(wrapper->IsOn(), c.initial);
        EXPECT_EQ(display->IsOn(), c.initial);
        EXPECT_EQ(wrapper->ID(), 7);
    }
}

// The toggle is already off, so Initialize(3, false) records nothing and the single entry after
// the click belongs to the click. Interactability and enabling are passed on to the toggle, while
// the wrapper itself stays enabled.
TEST_F(UISwitchTest, ToggleSwitchFollowsClicksAndSwitchesTheToggleComponent) {
    engine::GameObject* object = Widget("Option");
    auto* toggle = object->AddComponent<engine::Toggle>();
    auto* wrapper = object->AddComponent<UIToggleSwitch>();
    std::vector<std::pair<int, bool>> calls;
    wrapper->Initialize(3, false, [&](int id, bool on) { calls.emplace_back(id, on); });
    engine::PointerEventData pointer;
    toggle->OnPointerClick(pointer);
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{3, true}}));
    wrapper->SetInteractable(false);
    EXPECT_FALSE(toggle->interactable());
    wrapper->SetEnabled(false);
    EXPECT_FALSE(toggle->enabled());
    EXPECT_TRUE(wrapper->enabled());
}

// The two fills add up to one: a value of 0.25 fills the on image to 0.25 and the off image to
// 0.75. Changes made through Reload and changes made on the slider itself both reach the images
// and the event.
TEST_F(UISwitchTest, VolumeSliderFillsBothImagesAndReportsChanges) {
    engine::GameObject* object = Widget("Volume");
    auto* slider = object->AddComponent<engine::Slider>();
    auto* on = Widget("On", object)->AddComponent<engine::Image>();
    auto* off = Widget("Off", object)->AddComponent<engine::Image>();
    UIVolumeSlider* volume = nullptr;
    {
        engine::SpawnBatch batch;
        volume = object->AddComponent<UIVolumeSlider>();
        volume->slider = slider;
        volume->imgVolumeOn = on;
        volume->imgVolumeOff = off;
    }
    std::vector<float> reported;
    // Subscribing after the batch has closed keeps anything raised during start-up out of the
    // recorded list.
    volume->onValueChanged.Subscribe([&](float v) { reported.push_back(v); });
    volume->Reload(0.25f);
    EXPECT_FLOAT_EQ(on->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(off->fillAmount(), 0.75f);
    EXPECT_EQ(reported, (std::vector<float>{0.25f}));
    volume->Reload(0.25f); // the same value raises nothing
    EXPECT_EQ(reported.size(), 1u);
    slider->SetValue(0.5f); // a drag of the slider itself
    EXPECT_FLOAT_EQ(on->fillAmount(), 0.5f);
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.5f}));
}

// Builds a controller on a track 200 wide with a handle 60 wide and an offset of 10, which puts
// the handle's ends at 60 and -60.
class ToggleControllerTest : public UISwitchTest {
protected:
    ToggleController* Make(bool on, float speed) {
        engine::GameObject* track = Widget("Track");
        engine::RectTransform::Of(*track)->SetSizeDelta({200, 80});
        engine::GameObject* handle = Widget("Handle", track);
        engine::RectTransform::Of(*handle)->SetSizeDelta({60, 60});
        engine::GameObject* onIcon = Widget("OnIcon", track);
        onIcon->AddComponent<engine::CanvasGroup>();
        engine::GameObject* offIcon = Widget("OffIcon", track);
        offIcon->AddComponent<engine::CanvasGroup>();
        // The batch stays open until Make returns, so the controller starts with its fields
        // complete. The track, handle and icons are built before it, because the controller refers
        // to them.
        engine::SpawnBatch batch;
        auto* controller = track->AddComponent<ToggleController>();
        controller->isOn = on;
        controller->toggle = engine::RectTransform::Of(*track);
        controller->handle = handle;
        controller->handleOffset = 10.0f;
        controller->onIcon = onIcon;
        controller->offIcon = offIcon;
        controller->toggleBgImage = track->AddComponent<engine::Image>();
        controller->onColorBg = {0, 1, 0, 1};
        controller->offColorBg = {0.5f, 0.5f, 0.5f, 1};
        controller->speed = speed;
        return controller;
    }
};

TEST_F(ToggleControllerTest, ReloadPlacesTheHandleAndShowsOneIcon) {
    ToggleController* controller = Make(true, 1.0f);
    // A frame of zero length lets the controller set itself up without moving time on.
    engine::Runtime::Step(engine::Runtime::Seconds(0.0));
    // Half the track minus half the handle minus the offset: 100 - 30 - 10 = 60. The off position
    // is its mirror image.
    EXPECT_FLOAT_EQ(controller->onPosX, 200 / 2 - 30 - 10);
    EXPECT_FLOAT_EQ(controller->offPosX, -60.0f);
    EXPECT_FLOAT_EQ(controller->HandleX(), 60.0f);
    EXPECT_TRUE(controller->onIcon->activeSelf());
    EXPECT_FALSE(controller->offIcon->activeSelf());
    // Reload jumps to the new state at once, with no frame in between, unlike Switching, which
    // slides there.
    controller->Reload(false);
    EXPECT_FLOAT_EQ(controller->HandleX(), -60.0f);
    EXPECT_EQ(controller->toggleBgImage->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(controller->offIcon->activeSelf());
    // The layout keeps the handle where it was put.
    engine::Runtime::Step();
    EXPECT_FLOAT_EQ(controller->HandleX(), -60.0f);
}

// Progress grows by 4 x speed x frame time, so a frame of 0.125 adds 0.5. Progress must go beyond
// 1 to finish, which happens in the third frame, at 1.5.
TEST_F(ToggleControllerTest, SlideTakesAQuarterOfTheInverseSpeedThenFlipsAndReports) {
    ToggleController* controller = Make(false, 1.0f);
    engine::Runtime::Step(engine::Runtime::Seconds(0.0));
    std::vector<bool> reported;
    controller->onValueChanged.Subscribe([&](bool on) { reported.push_back(on); });
    controller->Switching();
    Frames(1, 0.125); // t = 0.5
    EXPECT_TRUE(controller->switching);
    // Both icons are active during the slide, and at half progress the handle is midway between
    // -60 and 60, at 0.
    EXPECT_TRUE(controller->onIcon->activeSelf());
    EXPECT_TRUE(controller->offIcon->activeSelf());
    EXPECT_FLOAT_EQ(controller->HandleX(), 0.0f);
    Frames(1, 0.125); // t = 1: not beyond yet
    EXPECT_TRUE(reported.empty());
    Frames(1, 0.125);
    EXPECT_FALSE(controller->switching);
    // The state flips at the end of the slide, and the event carries the new state once.
    EXPECT_TRUE(controller->isOn);
    EXPECT_EQ(reported, (std::vector<bool>{true}));
    // The progress is static, so it has to be back at 0 or the next slide, on whichever
    // controller, would start part way.
    EXPECT_FLOAT_EQ(ToggleController::t, 0.0f);
    EXPECT_FLOAT_EQ(controller->HandleX(), 60.0f);
    EXPECT_EQ(controller->toggleBgImage->color(), (Color{0, 1, 0, 1}));
}

TEST_F(ToggleControllerTest, TwoSlidesAtOnceShareOneProgress) {
    ToggleController* first = Make(false, 1.0f);
    ToggleController* second = Make(false, 1.0f);
    engine::Runtime::Step(engine::Runtime::Seconds(0.0));
    first->Switching();
    second->Switching();
    // Each slide adds four steps a frame to the one shared progress: the first slide passes 1 in its second frame
    // (a lone slide would need three) and the second has to start over from 0.
    Frames(2, 0.125);
    // After the first frame the shared progress is 0.5 + 0.5 = 1. In the second frame the first
    // slide raises it to 1.5, finishes and resets it, and the second slide then adds 0.5 to the
    // fresh 0.
    EXPECT_TRUE(first->isOn);
    EXPECT_FALSE(first->switching);
    EXPECT_TRUE(second->switching);
    // The second slide now runs alone from 0.5: it reaches 1 in the next frame and passes it in
    // the one after.
    Frames(2, 0.125);
    EXPECT_TRUE(second->isOn);
    EXPECT_FALSE(second->switching);
}

} // namespace
