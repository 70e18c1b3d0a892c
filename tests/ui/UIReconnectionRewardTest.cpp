#include "ui/LocalizedUIText.h"
#include "ui/MainPanelFixture.h"

#include "game/tables/LocalizationDataTable.h"
#include "game/ui/UIReconnectionRewardPopup.h"

#include "engine/localization/Localization.h"
#include "engine/time/Application.h"

#include <string>

namespace {

class UIReconnectionRewardTest : public MainPanelTest {
protected:
    void SetUp() override {
        MainPanelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartPlay());
    }

    UIReconnectionReward& Button() { return *Panel().reconnectionReward.Get(); }
    UIReconnectionRewardPopup& Popup() { return *Hub().reconnectionRewardPopup.Get(); }
    static const ContentsStorage::ReconnectionRewardData& Record() {
        return Storages().Contents().GetReconnectionReward();
    }
    static std::int64_t Interval() { return Data().Tables()->ReconnectionReward().GetHourInterval() * 3600; }
    std::string ButtonText() { return Button().txtTimer.Get()->text(); }
    std::string PopupText() { return Popup().txtTimer.Get()->text(); }
};

// Under a day the time left is "HH:MM" of its hours and minutes; from one day on the day count comes first in the
// language's unit, so a 30-hour wait reads one day and 06:00 instead of a wrapped 06:00.
TEST_F(UIReconnectionRewardTest, TheTimeLeftShowsHoursAndMinutesAndWholeDays) {
    const std::string day = Data().Tables()->LocalData().Day();
    struct Case {
        std::int64_t seconds;
        std::string text;
    };
    for (const Case& c : {Case{2 * 3600 + 5 * 60, "02:05"}, Case{5 * 3600 + 7 * 60 + 59, "05:07"}, Case{59, "00:00"},
                          Case{23 * 3600 + 59 * 60, "23:59"}, Case{30 * 3600, "1" + day + " 06:00"},
                          Case{2 * 86400 + 60, "2" + day + " 00:01"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UIReconnectionReward::RemainingText(c.seconds), c.text);
    }
}

// A new player sees the button counting down the whole interval from the first opening of the main panel; the
// popup's collect button waits until the time has come, and both then show the time-out text.
TEST_F(UIReconnectionRewardTest, TheFirstShowingStartsTheWaitAndTheCollectButtonWaitsForIt) {
    ASSERT_TRUE(Button().IsShown());
    EXPECT_EQ(Button().Round(), 1);
    const std::int64_t stamp = Record().rewardedTimeStamp;
    EXPECT_GE(stamp, kStartUnixSeconds) << "stamped when first shown";
    EXPECT_EQ(ButtonText(), UIReconnectionReward::RemainingText(Interval())) << "the full interval";

    ASSERT_TRUE(Click(Path("ComeBack/Button")));
    RunTransition();
    EXPECT_EQ(Popup().Round(), 1);
    EXPECT_EQ(PopupText().rfind(UIText("Main/ComeBack/Time") + " : ", 0), 0u) << PopupText();
    EXPECT_FALSE(Popup().btnCollect.Get()->IsInteractable());

    // Time passes while the game is away; coming back redraws at once instead of at the next minute.
    clockSeconds = Interval();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(PopupText(), UIText("Main/ComeBack/Ready"));
    EXPECT_TRUE(Popup().btnCollect.Get()->IsInteractable());
    EXPECT_EQ(ButtonText(), UIText("Main/ComeBack/Ready"));
}

// Collecting a round pays its gift once, saves, shows it, and the button counts down the next round from the
// moment of collection; a stale second collection pays nothing; after the last round the button is gone for good.
TEST_F(UIReconnectionRewardTest, EachRoundIsCollectedOnceAndTheLastHidesTheButton) {
    const Managed::Item first = *Data().Tables()->ReconnectionReward().GetUnit(1);
    ASSERT_EQ(first.code, Managed::Code::Currency);
    const std::int64_t coins = Coins();
    clockSeconds = Interval() + 60;
    ASSERT_TRUE(Click(Path("ComeBack/Button")));
    RunTransition();
    ASSERT_TRUE(Popup().btnCollect.Get()->IsInteractable());
    ASSERT_TRUE(Click("PlayCanvas/ReconnectionRewardPopup/Frame/Body/Collect"));
    EXPECT_EQ(Coins(), coins + first.amount);
    EXPECT_EQ(Record().round, 2);
    EXPECT_FALSE(Storages().Contents().IsDirty()) << "saved at once";
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "the gift is shown in the reward popup";
    EXPECT_TRUE(Logged("PlayUIManager::OpenReconnectionRewardPopup: Closed."));
    EXPECT_EQ(Button().Round(), 2);
    EXPECT_EQ(ButtonText(), UIReconnectionReward::RemainingText(Interval())) << "the next wait starts now";
    ClearStack();

    // A popup still showing round 1 collects nothing.
    Hub().OpenReconnectionRewardPopup(1, {});
    RunTransition();
    Popup().OnClickCollect();
    EXPECT_EQ(Coins(), coins + first.amount);
    EXPECT_EQ(Record().round, 2);
    ClearStack();

    const int rounds = Data().Tables()->ReconnectionReward().GetUnitCount();
    for (int round = 2; round <= rounds; ++round) {
        clockSeconds += Interval() + 60;
        Button().Refresh();
        ASSERT_TRUE(Button().IsShown()) << round;
        Hub().OpenReconnectionRewardPopup(round, [this](const std::any&) { Button().Refresh(); });
        RunTransition();
        Popup().OnClickCollect();
        ClearStack();
    }
    EXPECT_EQ(Record().round, rounds + 1);
    EXPECT_FALSE(Button().IsShown());
    Panel().Open(nullptr);
    EXPECT_FALSE(Button().IsShown()) << "also after the main panel opens again";
}

} // namespace
