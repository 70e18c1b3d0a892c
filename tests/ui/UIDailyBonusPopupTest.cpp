#include "ui/PlayUITestFixture.h"

#include "game/ui/dailybonus/UIDailiyBonusPopup.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"
#include "game/tables/DailyBonusTable.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/prefs/PlayerPrefs.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace {

using Code = UIAdsRewardPanelTypes::Code;

// The play scene with its hub, the start's notices closed; the daily bonus is driven by moving the last claim's
// stamp back by whole days.
class UIDailyBonusPopupTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseEverything();
        _received =
            QuestManager::OnReceiveDailyBonus.Subscribe([this](bool byAdvert) { received.push_back(byAdvert); });
        logLines.clear();
    }
    void TearDown() override {
        QuestManager::OnReceiveDailyBonus.Unsubscribe(_received);
        PlayUITest::TearDown();
    }

    void CloseEverything() {
        CloseTheStartsPanels();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
    }

    static ContentsStorage& Contents() { return Data().Storages()->Contents(); }
    static UIDailiyBonusPopup& Popup() { return *Hub().dailyBonus.Get(); }
    static UIDailyBonusCell& Cell(int day) { return *Popup().cells[static_cast<std::size_t>(day - 1)].Get(); }
    static int Days() { return Data().Tables()->DailyBonus().GetUnitCount(); }
    static std::int64_t Held(const Managed::Item& item) { return Data().GetCollectedAmount(item.code, item.id); }
    // A calendar day passes since the last claim.
    static void NextDay() { Contents().AddDailyBonusRewardedDays(-1); }
    // Claims the days before `day` in the storage, a day apart, so that `day` is the stored day and due.
    static void ClaimUpTo(int day) {
        for (int d = Contents().GetDailyBonusDay(); d < day; ++d) {
            ASSERT_TRUE(Contents().SetDailyBonusRewarded(d));
            NextDay();
        }
    }

    // Opens the popup; the due day's reward choice opens over it.
    static void Open() {
        Hub().OpenDailyBonus(nullptr);
        RunTransition();
    }
    // Closes the top panel (the reward choice's or the reward's stand-in).
    static void CloseTop() {
        RunTransition();
        Hub().CloseLastOpenedPanel();
        RunTransition();
    }

    std::vector<bool> received;

private:
    engine::EventToken _received = 0;
};

// The due day offers its reward at once; the plain choice pays the basic reward, the advert choice the day's advert
// reward item, each reported to the quests as it was taken, saved and shown.
TEST_F(UIDailyBonusPopupTest, TheDueDayIsOfferedAtOnceAndPaysItsBasicOrItsAdvertReward) {
    struct Case {
        Code code;
        bool byAdvert;
    };
    for (const Case& c : {Case{Code::BasicReward, false}, Case{Code::AdReward, true}}) {
        SCOPED_TRACE(static_cast<int>(c.code));
        received.clear();
        const int day = Contents().GetDailyBonusDay();
        const auto row = Data().Tables()->DailyBonus().GetUnit(day);
        const Managed::Item reward = c.byAdvert ? row->adsReward : row->basicReward;
        Open();
        EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the reward choice opened over the popup";
        EXPECT_TRUE(Cell(day).clickableMark->activeSelf());
        EXPECT_TRUE(Cell(day).btn->interactable());
        EXPECT_EQ(Cell(day).txtDay->text(),
                  engine::Format(engine::Localization::GetLocalizedString("UI", "DailyBonus/Day"), day));
        CloseTop();
        const std::int64_t before = Held(reward);
        const std::string saved = engine::PlayerPrefs::GetString("Contents");
        Cell(day).OnAdsRewardClosed(std::any(UIAdsRewardPanelTypes::Results{c.code}));
        EXPECT_EQ(Held(reward) - before, reward.amount);
        EXPECT_EQ(received, std::vector<bool>{c.byAdvert});
        EXPECT_EQ(Contents().GetDailyBonusDay(), day + 1);
        EXPECT_NE(engine::PlayerPrefs::GetString("Contents"), saved) << "saved at once";
        EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the reward is shown";
        EXPECT_TRUE(Cell(day).goRewarded->activeSelf());
        EXPECT_FALSE(Cell(day).btn->interactable());
        // The next day waits for the next calendar day: no highlight, no button.
        EXPECT_FALSE(Cell(day + 1).clickableMark->activeSelf());
        EXPECT_FALSE(Cell(day + 1).btn->interactable());

        // A second answer of the same choice claims nothing more.
        Cell(day).OnAdsRewardClosed(std::any(UIAdsRewardPanelTypes::Results{c.code}));
        EXPECT_EQ(Held(reward) - before, reward.amount);
        EXPECT_EQ(Contents().GetDailyBonusDay(), day + 1);
        CloseEverything();
        NextDay();
    }
}

TEST_F(UIDailyBonusPopupTest, ClosingTheChoiceWithoutAnAnswerClaimsNothingAndTheDayStaysDue) {
    Open();
    const std::int64_t coins = Data().GetCollectedAmount(Managed::Code::Currency, 1);
    Cell(1).OnAdsRewardClosed(std::any(UIAdsRewardPanelTypes::Results{Code::None}));
    Cell(1).OnAdsRewardClosed(std::any());
    EXPECT_EQ(Data().GetCollectedAmount(Managed::Code::Currency, 1), coins);
    EXPECT_EQ(Contents().GetDailyBonusDay(), 1);
    EXPECT_TRUE(received.empty());
    CloseEverything();
    Open();
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the choice is offered again when the popup opens";
}

// A reward the player data refuses leaves the day due, not spent.
TEST_F(UIDailyBonusPopupTest, ARewardThatCannotBeGrantedLeavesTheDayDue) {
    auto row = Data().Tables()->DailyBonus().GetUnit(1);
    row->basicReward = {Managed::Code::Area, 104, 1};
    Open();
    CloseTop();
    Cell(1).OnAdsRewardClosed(std::any(UIAdsRewardPanelTypes::Results{Code::BasicReward}));
    EXPECT_EQ(Contents().GetDailyBonusDay(), 1);
    EXPECT_EQ(Contents().GetDailyBonusState(1), DailyBonus::State::Rewardable);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "nothing is shown as gained";
}

TEST_F(UIDailyBonusPopupTest, MissedDaysDoNotResetTheCycle) {
    ClaimUpTo(4);
    NextDay();
    NextDay();
    Open();
    EXPECT_EQ(Contents().GetDailyBonusDay(), 4) << "two skipped calendar days: day 4 is due, not day 1";
    for (int day = 1; day <= Days(); ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(Cell(day).goRewarded->activeSelf(), day < 4);
        EXPECT_EQ(Cell(day).btn->interactable(), day == 4);
        EXPECT_EQ(Cell(day).clickableMark->activeSelf(), day == 4);
    }
}

TEST_F(UIDailyBonusPopupTest, AfterTheLastDayTheCycleStartsAgainAtDayOneOnTheNextDay) {
    ClaimUpTo(Days());
    ASSERT_TRUE(Contents().SetDailyBonusRewarded(Days()));
    Open();
    EXPECT_EQ(Hub().NumberOpenPanels(), 1) << "nothing is due on the day of the last claim";
    for (int day = 1; day <= Days(); ++day)
        EXPECT_TRUE(Cell(day).goRewarded->activeSelf()) << day;
    CloseEverything();
    NextDay();
    Open();
    EXPECT_EQ(Contents().GetDailyBonusDay(), 1);
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "day 1 is due at once";
    EXPECT_TRUE(Cell(1).clickableMark->activeSelf());
    EXPECT_FALSE(Cell(2).goRewarded->activeSelf());
}

TEST_F(UIDailyBonusPopupTest, AClickOnTheDueDayOffersTheChoiceAgain) {
    Open();
    CloseTop();
    ASSERT_TRUE(Click("PlayCanvas/DailyBonusPopup/Frame/Body/Row 0/Cell 0/Button"));
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "a click on the due day offers the choice again";
}

// On a later start (not the first play, where the intro plays) the popup opens by itself while the day's bonus
// waits, and not once it is taken.
TEST_F(UIDailyBonusPopupTest, ALaterStartOpensThePopupWhileTheDaysBonusWaits) {
    ASSERT_TRUE(Contents().SetDailyBonusRewarded(1));
    Data().Save(false);
    const PlaySceneMain* first = &Main();
    Main().GoHome();
    ASSERT_TRUE(RunUntilReloadedAndPlaying(first));
    RunTransition();
    EXPECT_FALSE(Hub().dailyBonus->gameObject().activeSelf()) << "today's bonus is taken";

    NextDay();
    Data().Save(false);
    const PlaySceneMain* second = &Main();
    Main().GoHome();
    ASSERT_TRUE(RunUntilReloadedAndPlaying(second));
    RunTransition();
    EXPECT_TRUE(Hub().dailyBonus->gameObject().activeSelf());
    EXPECT_GE(Hub().NumberOpenPanels(), 2) << "day 2's choice is offered over it";
}

} // namespace
