/*
 * These tests play the fishing minigame through the real interface and also check its pure
 * calculations directly. Opening a game starts a moving marker and a countdown; a touch is graded
 * by how far the marker stands from the centre of the zones, and good touches wear down the fish's
 * hit points. The time left when the fish is beaten picks the catch, and the result popup then
 * shows its id, with 0 for no catch. Frames are stepped by hand, so the checks depend on how much
 * game time each helper uses up.
 */
#include "ui/ManagementPanelTestFixture.h"

#include "game/data/storages/AreaProductStorage.h"
#include "game/tables/FishingLineTableUnit.h"
#include "game/ui/fishing/UIFishingGamePopup.h"
#include "game/ui/fishing/UIFishingResult.h"

#include "engine/localization/Localization.h"
#include "engine/time/Runtime.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Result = UIFishingGamePopup::Result;
constexpr const char* kGame = "PlayCanvas/FishingGamePopup";
constexpr const char* kTouch = "PlayCanvas/FishingGamePopup/Frame/Body/Touch";
constexpr const char* kFishingResult = "PlayCanvas/FishingResult";
constexpr int kFish = 200501;

class UIFishingGamePopupTest : public ManagementPanelTest {
protected:
    static UIFishingGamePopup& Game() { return *Hub().fishingGamePopup.Get(); }
    static UIFishingResult& ResultPopup() { return *Hub().fishingResult.Get(); }

    // The row is borrowed from the table, so callers must not delete it. Null means that the list
    // is absent or holds no row of the fishing line type.
    static const FishingLineTableUnit* FirstLine() {
        const auto lines = Tables().Consumables().GetList(Managed::ConsumablesCode::FishingLine);
        if (!lines)
            return nullptr;
        for (const auto& row : *lines)
            if (const auto* line = dynamic_cast<const FishingLineTableUnit*>(row.get()))
                return line;
        return nullptr;
    }

    // The middle slot of the first group takes a fishing line. The second group lists the
    // candidate fish from the quickest catch to the slowest, so the default gives the same fish
    // whatever the time left. Frames have already run when this returns, so the countdown can no
    // longer be expected to show its full limit.
    void OpenGame(UIFishingGamePopupTypes::GameParameter parameter = {{nullptr, nullptr, nullptr},
                                                                      {kFish, kFish, kFish}}) {
        Hub().OpenMiniGamePopup(nullptr, parameter, nullptr);
        ASSERT_TRUE(RunUntilReachable(kTouch));
        RunTransition();
    }

    // The marker held at the bottom and the zones centred there, so that every touch lands Perfect.
    static void HoldMarkerInPerfect() {
        // A slowdown of 100 percent leaves a speed of base - base * 100 * 0.01 = 0, and the
        // marker's path at speed 0 stays at 0 whatever the elapsed time.
        Game().OnUseLine(100.0f);
        Game().SetGaugeCenter(0.0f);
        // One frame runs so that the popup works with the new speed before a touch is graded.
        engine::Runtime::Step();
    }

    static std::string TimeText() {
        return FindPath(std::string(kGame) + "/Frame/Body/RemainTime")->GetComponent<engine::Text>()->text();
    }
};

// The bands are not exact thirds: with a limit of 20 the borders tested are 14 and 6, which is 70
// and 30 percent. A time exactly on a border belongs to the quicker band, and zero or less gives
// 0, no fish.
TEST_F(UIFishingGamePopupTest, TheTimeLeftPicksTheFishByThirds) {
    const std::vector<int> fish{11, 22, 33};
    struct Case {
        float remain;
        int expected;
    };
    for (const Case& c : {Case{20.0f, 11}, Case{14.0f, 11}, Case{13.9f, 22}, Case{6.0f, 22}, Case{5.9f, 33},
                          Case{0.1f, 33}, Case{0.0f, 0}, Case{-0.1f, 0}})
        EXPECT_EQ(UIFishingGamePopup::PickFish(fish, 20.0f, c.remain), c.expected) << c.remain;
}

// The position is t * speed folded into 0 to 1 with a period of 2. For example, 1.5 * 1.0 has
// passed the top and come back to 0.5, while 1.25 * 0.8 = 1.0 is exactly the top.
TEST_F(UIFishingGamePopupTest, TheMarkerRunsUpAndDown) {
    struct Case {
        float t, speed, expected;
    };
    for (const Case& c :
         {Case{0.0f, 1.0f, 0.0f}, Case{0.5f, 1.0f, 0.5f}, Case{1.0f, 1.0f, 1.0f}, Case{1.5f, 1.0f, 0.5f},
          Case{2.0f, 1.0f, 0.0f}, Case{1.25f, 0.8f, 1.0f}, Case{0.625f, 0.8f, 0.5f}})
        EXPECT_NEAR(UIFishingGamePopup::PingPong(c.t, c.speed), c.expected, 1e-5f) << c.t << " at " << c.speed;
}

TEST_F(UIFishingGamePopupTest, ATouchIsGradedWithInclusiveZoneEdges) {
    OpenGame();
    Game().StopUpdateSlider();
    // Zones are centred on the gauge centre, so the reach to either side is half the width.
    const float good = Game().GoodScale() * 0.5f;
    const float perfect = Game().PerfectScale() * 0.5f;
    // The enlargement is a fraction added to the normal width: a value of 0.5 would give a reach
    // of 0.75 of PerfectScale instead of 0.5.
    const float bigPerfect = Game().PerfectScale() * (1.0f + Game().maxPerfectScale) * 0.5f;
    struct Case {
        float offset;
        bool stonePerfect;
        Result expected;
    };
    for (const Case& c :
         {Case{0.0f, false, Result::Perfect}, Case{perfect, false, Result::Perfect},
          Case{-perfect, false, Result::Perfect}, Case{perfect + 0.01f, false, Result::Good},
          Case{good, false, Result::Good}, Case{-good, false, Result::Good}, Case{good + 0.01f, false, Result::Fail},
          Case{bigPerfect, true, Result::Perfect}, Case{bigPerfect + 0.01f, true, Result::Good}}) {
        // One popup serves all the cases and keeps its state between them, so the change is made
        // only when the state differs from what the case needs.
        if (Game().IsMaxPerfect() != c.stonePerfect)
            Game().OnChangePerfect();
        Game().SetGaugeCenter(0.5f);
        Game().SetSliderValue(0.5f + c.offset);
        EXPECT_EQ(Game().CalculateResult(), c.expected) << c.offset << (c.stonePerfect ? " with a stone" : "");
    }
}

// The line's speedScale is a percentage taken off the level 1 speed, so 20 would leave 0.8 of it.
// Two lines are granted and one remains after opening, which shows that the line is spent when the
// game starts, not when it ends. The second game has no line and must show neither the slower
// speed nor the enlarged Good zone.
TEST_F(UIFishingGamePopupTest, ALineSlowsTheMarkerAndEachGameStartsWithBaseZones) {
    const FishingLineTableUnit* line = FirstLine();
    ASSERT_NE(line, nullptr);
    const float base = Tables().FishingLevel().GetLevelTableUnit(1)->handleSpeed;
    Storages().Consumables().Increase(line->id, 2, Managed::CollectHow::None);
    OpenGame({{nullptr, line, nullptr}, {kFish, kFish, kFish}});
    EXPECT_NEAR(Game().SliderSpeed(), base - base * line->speedScale * 0.01f, 1e-5f);
    EXPECT_EQ(Storages().Consumables().GetAmount(line->id), 1);
    Game().OnChangeGood();
    EXPECT_TRUE(Game().IsMaxGood());
    Game().StopUpdateSlider();
    Game().Close();
    RunTransition();
    OpenGame();
    EXPECT_FALSE(Game().IsMaxGood());
    EXPECT_NEAR(Game().SliderSpeed(), base, 1e-5f);
}

TEST_F(UIFishingGamePopupTest, EveryTouchStopsTheClockForASecondAndIgnoresTapsMeanwhile) {
    OpenGame();
    HoldMarkerInPerfect();
    const int hp = Game().MaxHp();
    // A Perfect touch takes 2 hit points, so more than 2 are needed for the game to go on after
    // the first one.
    ASSERT_GT(hp, 2);
    ASSERT_TRUE(Click(kTouch));
    EXPECT_EQ(Game().Hp(), hp - 2);
    const float frozen = Game().LimitTime();
    // The handler is called directly, so the touch reaches the popup's own check during the pause.
    Game().OnPressedTouch();
    EXPECT_EQ(Game().Hp(), hp - 2) << "a touch during the grade effect does nothing";
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.9));
    EXPECT_FLOAT_EQ(Game().LimitTime(), frozen);
    // Together with the 0.9 seconds before, 1.4 seconds have now passed, beyond the one-second
    // pause, so the clock must be running again.
    engine::Runtime::RunFor(engine::Runtime::Seconds(0.5));
    EXPECT_LT(Game().LimitTime(), frozen);
}

TEST_F(UIFishingGamePopupTest, AMissCostsASecondAndTheLastSecondEndsTheGameEmpty) {
    OpenGame();
    Game().SetGaugeCenter(1.0f);
    Game().DecreaseTime(1);
    char shown[32];
    // No frame runs between the decrease and this comparison, so the text must be rewritten by the
    // decrease itself.
    std::snprintf(shown, sizeof shown, "time: %.1f", Game().LimitTime());
    EXPECT_EQ(TimeText(), shown) << "the time is redrawn at once";
    // Taking off more than is left stops at exactly 0 rather than going negative.
    Game().DecreaseTime(100);
    EXPECT_EQ(Game().LimitTime(), 0.0f);
    ASSERT_TRUE(RunUntilReachable(std::string(kFishingResult) + "/Frame/Close", 30));
    EXPECT_EQ(ResultPopup().FishId(), 0);
}

TEST_F(UIFishingGamePopupTest, TheTimeRunningOutCatchesNothing) {
    // The popup is opened without OpenGame, whose waiting frames would use up time before the full
    // limit could be read.
    Hub().OpenMiniGamePopup(nullptr, {{nullptr, nullptr, nullptr}, {kFish, kFish, kFish}}, nullptr);
    engine::Runtime::Step();
    EXPECT_EQ(TimeText(), "time: " + std::to_string(static_cast<int>(Game().InitLimitTime())) + ".0")
        << "the full limit is shown first";
    const std::int64_t before = Storages().AreaProduct().GetItemAmount(kFish);
    // Coarse steps of 0.05 seconds keep the frame count low: a limit of 20 would take 410 frames,
    // including the extra half second.
    engine::Runtime::RunFor(engine::Runtime::Seconds(Game().InitLimitTime() + 0.5), engine::Runtime::Seconds(0.05));
    ASSERT_TRUE(RunUntilReachable(std::string(kFishingResult) + "/Frame/Close", 30));
    EXPECT_EQ(ResultPopup().FishId(), 0);
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kFish), before);
}

TEST_F(UIFishingGamePopupTest, AQuickCatchByClicksAddsTheFastFish) {
    // The candidates are learned aquarium products, as the draw gives them.
    Storages().AreaProduct().AddItem(kFish, Managed::CollectHow::None);
    // Only the quickest slot holds a fish, so a slower catch would give 0 and fail the check
    // below.
    OpenGame({{nullptr, nullptr, nullptr}, {kFish, 0, 0}});
    HoldMarkerInPerfect();
    const std::int64_t before = Storages().AreaProduct().GetItemAmount(kFish);
    for (int touch = 0; touch < 10 && !Reachable(std::string(kFishingResult) + "/Frame/Close"); ++touch) {
        if (Reachable(kTouch)) {
            ASSERT_TRUE(Click(kTouch));
        }
        // Waiting 1.1 seconds outlasts the one-second pause after a touch, so the next click is
        // counted.
        engine::Runtime::RunFor(engine::Runtime::Seconds(1.1));
    }
    ASSERT_TRUE(RunUntilReachable(std::string(kFishingResult) + "/Frame/Close", 60));
    EXPECT_EQ(ResultPopup().FishId(), kFish);
    EXPECT_EQ(Storages().AreaProduct().GetItemAmount(kFish), before + 1);
    ASSERT_TRUE(Click(std::string(kFishingResult) + "/Frame/Body/Ok"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// The touch area's one label follows a change of language: no label of the language it was built in stays under it.
TEST_F(UIFishingGamePopupTest, TheTouchAreaShowsOneLabelInTheSelectedLanguage) {
    const std::string before = engine::Localization::SelectedLocale();
    for (const char* locale : {"ko", "zh-Hans", "id-ID", "en"}) {
        SCOPED_TRACE(locale);
        // Selecting a locale may report false when it is already the current one, so that case is
        // accepted too.
        ASSERT_TRUE(engine::Localization::SetSelectedLocale(locale) ||
                    engine::Localization::SelectedLocale() == locale);
        OpenGame();
        const std::vector<engine::Text*> labels = FindPath(kTouch)->GetComponentsInChildren<engine::Text>();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->text(), engine::Localization::GetLocalizedString("UI", "Fishing/Game/Touch"));
        Game().StopUpdateSlider();
        Game().Close();
        RunTransition();
    }
    // The selected locale is shared by the whole process, so it is put back for the tests that
    // follow.
    engine::Localization::SetSelectedLocale(before);
}

} // namespace
