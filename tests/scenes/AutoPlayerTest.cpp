#ifdef PETALTOWN_DEV_TOOLS

#include "engine/EngineTestFixture.h"

#include "game/dev/AutoPlayer.h"
#include "game/scenes/VisitorManager.h"
#include "game/ui/UIObjectPath.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "vantor/UI/WidgetFactory.h"

#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The scripted player on the real world from a new player's start (a fresh store, the shipped content), playing by
// clicks on the real panels and touches on the world. The whole line runs about two days of game time, which takes a
// Debug build several minutes; under the sanitizers only its flower-shop opening is played: the chain to the first
// sale, the call button, a flyer, the daily bonus, shelves, a flower, staff, a reward video, the first pass reward and
// a second stand (steps 1001 to 1015, about a quarter of an hour).
constexpr int kLastOpeningStep = 1015;
// The farm's first delivery by the courier, the last step a Debug build plays.
constexpr int kLastFarmStep = 1031;

class AutoPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
    }
    void TearDown() override {
        engine::WallClock::ResetSource();
        EngineTest::TearDown();
    }

    static AutoPlayTimeline Play(float frameDelta, int lastQuestID) {
        AutoPlayer::Options options;
        options.frameDelta = frameDelta;
        options.lastQuestID = lastQuestID;
        options.maxGameMinutes = 60.0;
        return AutoPlayer(options).Run();
    }

    static void ExpectStepsInOrder(const AutoPlayTimeline& timeline, int first, int count) {
        // Each step no earlier than the one before it, in the order of the line.
        double previous = 0.0;
        for (int id = first; id < first + count; ++id) {
            const std::optional<double> minutes = StepMinutes(timeline, id);
            ASSERT_TRUE(minutes.has_value()) << "step " << id;
            EXPECT_GE(*minutes, previous) << "step " << id;
            previous = *minutes;
        }
    }

    static std::optional<double> StepMinutes(const AutoPlayTimeline& timeline, int questID) {
        for (const auto& step : timeline.steps)
            if (step.questID == questID)
                return step.minutes;
        return std::nullopt;
    }
};

#if defined(__SANITIZE_ADDRESS__)
TEST_F(AutoPlayerTest, ANewPlayerFollowingTheLineMakesTheFirstSaleWithinTenMinutesAndCompletesEveryOpeningStep) {
    const AutoPlayTimeline timeline = Play(AutoPlayer::LongRunFrameDelta, kLastOpeningStep);
    SCOPED_TRACE(timeline.Format());
    EXPECT_EQ(timeline.failure, "");
    ASSERT_TRUE(timeline.firstSaleMinutes.has_value());
    EXPECT_LE(*timeline.firstSaleMinutes, 10.0);
    ExpectStepsInOrder(timeline, 1001, kLastOpeningStep - 1000);
    ASSERT_TRUE(timeline.AreaMinutes(Managed::AreaCode::FlowerWorkshop).has_value());
    EXPECT_GT(timeline.lineLength, kLastOpeningStep - 1000);
}
#elif !defined(NDEBUG)
// A Debug build clicks through the line's first part, which meets every kind of panel and world touch of the line:
// the flower shop's opening, the plaza and its shop, the farm's harvester and its balloons, the workshop and the
// courier's delivery (about ten game hours; the whole line of two days is played by the optimised `make bench`).
TEST_F(AutoPlayerTest, ANewPlayerClickingThroughTheLineMakesTheFirstSaleAndReachesTheFarmsFirstDelivery) {
    AutoPlayer::Options options;
    options.lastQuestID = kLastFarmStep;
    const AutoPlayTimeline timeline = AutoPlayer(options).Run();
    SCOPED_TRACE(timeline.Format());
    EXPECT_EQ(timeline.failure, "");
    ASSERT_TRUE(timeline.firstSaleMinutes.has_value());
    EXPECT_LE(*timeline.firstSaleMinutes, 10.0);
    ExpectStepsInOrder(timeline, 1001, kLastOpeningStep - 1000);
    ASSERT_TRUE(StepMinutes(timeline, kLastFarmStep).has_value());
    for (Managed::AreaCode area : {Managed::AreaCode::FlowerWorkshop, Managed::AreaCode::Plaza, Managed::AreaCode::Farm})
        EXPECT_TRUE(timeline.AreaMinutes(area).has_value()) << static_cast<int>(area);
}
#else
// The whole line, as `make bench` plays it: the first sale within ten minutes, then every step completes and every
// area opens, and the run never stands where nothing the player can do changes anything.
TEST_F(AutoPlayerTest, ANewPlayerFollowingTheLineMakesTheFirstSaleWithinTenMinutesAndCompletesEveryStep) {
    AutoPlayer::Options options;
    options.untilAllAreasOpen = true;
    const AutoPlayTimeline timeline = AutoPlayer(options).Run();
    SCOPED_TRACE(timeline.Format());
    EXPECT_EQ(timeline.failure, "");
    ASSERT_TRUE(timeline.firstSaleMinutes.has_value());
    EXPECT_LE(*timeline.firstSaleMinutes, 10.0);
    EXPECT_TRUE(timeline.LineDone());
    EXPECT_EQ(static_cast<int>(timeline.steps.size()), timeline.lineLength);
    // The opening comes step by step in the order of the line.
    ExpectStepsInOrder(timeline, 1001, kLastOpeningStep - 1000);
    for (Managed::AreaCode area : {Managed::AreaCode::FlowerWorkshop, Managed::AreaCode::Plaza, Managed::AreaCode::Farm,
                                   Managed::AreaCode::Aquarium, Managed::AreaCode::Forest, Managed::AreaCode::Desert})
        EXPECT_TRUE(timeline.AreaMinutes(area).has_value()) << static_cast<int>(area);
}
#endif

// The world keeps its course in the scripted player's frames: buyers walk to the stand and take its seat, the florist
// trims, the buyer pays and the idle reward gathers by its interval, so the first sale and the reward video at the
// counter come at about the same game time as in frames of a tenth of a second. (Frames of half a second are too
// long: every step of a behaviour costs a frame, and a sale takes a quarter longer.)
TEST_F(AutoPlayerTest, TheFirstMinutesComeAtTheSameGameTimeInShortFramesAsInTheScriptedPlayers) {
    constexpr int kStep = 1012;
    const AutoPlayTimeline fine = Play(0.1f, kStep);
    SCOPED_TRACE("0.1 s:\n" + fine.Format());
    ASSERT_EQ(fine.failure, "");
    engine::Runtime::ResetAll();
    engine::PlayerPrefs::UseMemory();
    engine::Localization::Initialize();
    const AutoPlayTimeline coarse = Play(AutoPlayer::LongRunFrameDelta, kStep);
    SCOPED_TRACE("long frames:\n" + coarse.Format());
    ASSERT_EQ(coarse.failure, "");
    ASSERT_TRUE(fine.firstSaleMinutes && coarse.firstSaleMinutes);
    EXPECT_NEAR(*coarse.firstSaleMinutes, *fine.firstSaleMinutes, 0.5);
    const double fineStep = *StepMinutes(fine, kStep);
    EXPECT_NEAR(*StepMinutes(coarse, kStep), fineStep, std::max(1.0, fineStep * 0.15));
}

// A flyer calls its visitors as the call button does, with a manual call: an advert call would count towards the
// advert quests and set the promotion staff's special action off.
TEST_F(AutoPlayerTest, TheFlyerStepCallsTheFlyersVisitorsWithAManualCall) {
    constexpr int kFlyerStep = 1006;
    std::vector<std::pair<Visitor::CallType, int>> calls;
    engine::Subscription subscription(VisitorManager::OnVisitorCall,
                                      [&calls](Visitor::CallType type, Managed::AreaCode area, int number) {
                                          if (area == Managed::AreaCode::FlowerShop)
                                              calls.emplace_back(type, number);
                                      });
    const AutoPlayTimeline timeline = Play(AutoPlayer::LongRunFrameDelta, kFlyerStep);
    SCOPED_TRACE(timeline.Format());
    ASSERT_EQ(timeline.failure, "");
    ASSERT_TRUE(StepMinutes(timeline, kFlyerStep).has_value());
    bool flyerCall = false;
    for (const auto& [type, number] : calls) {
        EXPECT_NE(type, Visitor::CallType::Ad) << "a call of " << number;
        flyerCall = flyerCall || (type == Visitor::CallType::Manual && number > 1);
    }
    EXPECT_TRUE(flyerCall) << "the flyer's visitors came in one manual call";
}

// The player plays only by clicks: a widget the line needs that a click cannot reach ends the run at once, naming
// the step, the widget's path and why, instead of the player reaching round it.
TEST_F(AutoPlayerTest, AWidgetTheLineNeedsThatAClickCannotReachEndsTheRunNamingTheStepAndThePath) {
    struct Case {
        const char* what;
        std::function<void()> onFrame;
        std::string step;
        std::string path;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"the step's navigate button disabled",
         [] {
             if (engine::GameObject* go = UIObjectPath::Find("PlayCanvas/MainPanel/Tutorial/Go"))
                 go->GetComponent<engine::Selectable>()->SetInteractable(false);
         },
         "step 1002 ", "PlayCanvas/MainPanel/Tutorial/Go", "disabled"},
        {"the facility panel's buy button under a widget of its own panel",
         [] {
             // Laid over the panel's body while it is still hidden, so it is there when the panel opens.
             engine::GameObject* body = UIObjectPath::Find("PlayCanvas/FacilityPanel/Frame/Body");
             if (body == nullptr || UIObjectPath::Find("PlayCanvas/FacilityPanel/Frame/Body/Cover") != nullptr)
                 return;
             engine::GameObject* cover = Vantor::UI::WidgetFactory::CreateStretched("Cover", body);
             Vantor::UI::WidgetFactory::AddImage(*cover, engine::Color::White());
         },
         "step 1002 ", "PlayCanvas/FacilityPanel/Frame/Body/Buy", "covered"},
        {"the newspaper's close button moved off the screen",
         [] {
             if (engine::GameObject* close = UIObjectPath::Find("PlayCanvas/Newspaper/Frame/Close"))
                 close->GetComponent<engine::RectTransform>()->SetAnchoredPosition({5000.0f, 0.0f});
         },
         "step 1001 ", "PlayCanvas/Newspaper/Frame/Close", "off screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::ResetAll();
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        AutoPlayer::Options options;
        options.lastQuestID = 1006;
        options.maxGameMinutes = 30.0;
        options.onFrame = c.onFrame;
        const AutoPlayTimeline timeline = AutoPlayer(options).Run();
        EXPECT_EQ(timeline.failure.rfind(c.step, 0), 0u) << timeline.failure;
        EXPECT_NE(timeline.failure.find(c.path + " cannot be clicked, " + c.why), std::string::npos)
            << timeline.failure;
        EXPECT_LT(timeline.endMinutes, 1.0) << "the run ends at once";
    }
}

} // namespace

#endif
