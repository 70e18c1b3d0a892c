/*
 * Checks the full-screen fade overlay: its alpha over time, whether its image is enabled, and when
 * its completion callback runs. Each test builds a fader through FaderBuilder, starts a fade or
 * sets the overlay directly, moves the clock with Advance and reads the state through Alpha and
 * Showing. Callbacks append to the shared calls list, so a missing, repeated or unwanted callback
 * shows up as a different list.
 */
#include "UIPanelTestSupport.h"

#include "vantor/UI/Fader.h"
#include "vantor/UI/FaderBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

using Vantor::UI::Fader;
using Vantor::UI::FaderBuilder;

namespace {

class FaderTest : public UIPanelTest {
protected:
    float Alpha() const { return fader->canvasGroup->alpha(); }
    bool Showing() const { return fader->imgFade->enabled(); }

    Fader* fader = nullptr;
    std::vector<std::string> calls;
};

TEST_F(FaderTest, AFadeStartsAtOnceRunsItsDurationAndEndsHidden) {
    struct Case {
        const char* name;
        bool fadeIn;
        float start, end;
    };
    const std::vector<Case> cases = {
        {"fade-in reveals the scene", true, 1.0f, 0.0f},
        {"fade-out covers it and is hidden afterwards too", false, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A second fader in the same scene removes itself, so every case needs a restart before it
        // builds its own.
        Restart();
        calls.clear();
        fader = FaderBuilder::Build();
        auto done = [this] { calls.push_back("done"); };
        c.fadeIn ? fader->FadeIn(Fader::DEFAULT_FADE_TIME, done) : fader->FadeOut(Fader::DEFAULT_FADE_TIME, done);

        EXPECT_TRUE(Showing());
        EXPECT_FLOAT_EQ(Alpha(), c.start) << "the start value is applied at once";
        // Together the two advances make 1.1 seconds. The test therefore relies on
        // DEFAULT_FADE_TIME being longer than 0.5 seconds and over by 1.1.
        Advance(0.5);
        EXPECT_GT(Alpha(), std::min(c.start, c.end));
        EXPECT_LT(Alpha(), std::max(c.start, c.end));
        EXPECT_TRUE(calls.empty());
        Advance(0.6);
        EXPECT_FLOAT_EQ(Alpha(), c.end);
        EXPECT_FALSE(Showing());
        EXPECT_EQ(calls, std::vector<std::string>{"done"});
    }
}

TEST_F(FaderTest, ACallbackThatShowsTheOverlayKeepsTheSceneCovered) {
    fader = FaderBuilder::Build();
    // The fade hides the overlay when it ends, and the callback has to run after that. In the
    // other order the hide would undo the Show and uncover the scene.
    fader->FadeOut(1.0f, [this] { fader->Show(1.0f); });
    Advance(1.2);
    EXPECT_TRUE(Showing());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(FaderTest, ANewFadeReplacesTheRunningOneWithoutItsCallback) {
    fader = FaderBuilder::Build();
    fader->FadeOut(1.0f, [this] { calls.push_back("out"); });
    Advance(0.5);
    fader->FadeIn(1.0f, [this] { calls.push_back("in"); });
    // Half-way through the fade-out the alpha is between its two ends. The new fade does not go on
    // from there but jumps to its own start.
    EXPECT_FLOAT_EQ(Alpha(), fader->FADE_OUT_VALUE) << "the fade-in starts from its own start value";
    // Two seconds would also cover what was left of the fade-out, so an "out" callback that had
    // survived would be in the list.
    Advance(2.0);
    EXPECT_EQ(calls, std::vector<std::string>{"in"});
    EXPECT_FLOAT_EQ(Alpha(), fader->FADE_IN_VALUE);
}

TEST_F(FaderTest, FadesHoldWhileGameTimeIsFrozen) {
    fader = FaderBuilder::Build();
    fader->FadeIn(1.0f, [this] { calls.push_back("in"); });
    engine::Time::SetTimeScale(0.0f);
    // Three seconds is three times the fade's length, yet with a time scale of 0 the alpha stays
    // at its start value of 1.
    Advance(3.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    Advance(1.2);
    EXPECT_EQ(calls, std::vector<std::string>{"in"});
}

TEST_F(FaderTest, ShowHideAndColourActOnTheOverlay) {
    fader = FaderBuilder::Build();
    EXPECT_FALSE(Showing()) << "built hidden";
    fader->Show(0.25f);
    EXPECT_TRUE(Showing());
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    fader->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(fader->imgFade->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    fader->Hide();
    EXPECT_FALSE(Showing());
}

TEST_F(FaderTest, ASecondFaderInTheSceneRemovesItself) {
    Fader* first = FaderBuilder::Build();
    // The handle turns false once its object is destroyed, which a raw pointer could not show. The
    // step after it gives the removal a frame to take effect.
    engine::Handle<Fader> second(FaderBuilder::Build());
    engine::Runtime::Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Fader::Instance(), first);
}

} // namespace
