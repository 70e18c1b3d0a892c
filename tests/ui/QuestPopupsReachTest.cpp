/*
 * Plays the quest popup, the daily bonus and the pass by mouse clicks on widget paths, and checks
 * the outcome in the game's data: coins, quest state, pass record and advert counters. Each case
 * starts on the bare main panel that `SetUp` leaves, brings quests or experience to the needed
 * state through the managers, then opens, claims and closes, and expects no open panel at the end.
 * Coins are compared as a difference around the claiming click, so the balance a case starts with
 * does not matter. Waits matter between clicks, because a widget must be reachable before it can
 * be pressed.
 */
#include "ui/PlayUITestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/quests/BaseQuest.h"
#include "services/PublisherSdk.h"

#include "engine/prefs/PlayerPrefs.h"
#include "vantor/Managed/CollectHow.h"

#include <chrono>
#include <string>

namespace {

// A player reaches the quest popup from the main panel's quest button and the daily bonus and the pass from its
// drop-down menu, and uses each with the mouse: tabs, claims, the unlock button and the close button.
class QuestPopupsReachTest : public PlayUITest {
protected:
    // A fatal failure in here keeps the case's body from running, so the bodies can count on a
    // playing scene with no open panel.
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseTheStartsPanels();
        // `CloseTheStartsPanels` gives up silently after ten rounds, so the result is asserted
        // here.
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
        RunTransition();
        // The cases run only 3 to 5 frames after starting an advert, so it has to take no time and
        // end with its reward.
        Services::PublisherSdk::Get().SetVideoDuration(std::chrono::milliseconds(0));
        Services::PublisherSdk::Get().SetAdMode(Services::PublisherSdk::AdMode::Reward);
    }

    // The box or choice on top answers its first button named "OK" (confirmation, notice); any other top panel is
    // closed as the back key would.
    static void AnswerTop() {
        RunTransition();
        // `back()` needs at least one open panel; callers make sure of that before calling. The
        // name is read anew on each call, so the same helper serves whichever panel is on top.
        const std::string name = Hub().Opened().back()->gameObject().Name();
        if (Reachable("PlayCanvas/" + name + "/Box/OK"))
            EXPECT_TRUE(Click("PlayCanvas/" + name + "/Box/OK"));
        else
            Hub().CloseLastOpenedPanel();
        RunTransition();
    }

    // Reads the currency with id 1 afresh on each call, so a case has to keep the earlier value
    // itself.
    static std::int64_t Coins() { return AppDataManager::Instance()->GetCollectedAmount(Managed::Code::Currency, 1); }

    // Folds the main panel's drop-down menu out and clicks one of its buttons.
    static ::testing::AssertionResult ClickMenu(const std::string& button) {
        const std::string menu = "PlayCanvas/MainPanel/DropdownMenu";
        // The fold button is pressed only when the entry cannot be reached, so a menu that is
        // already out is left as it is.
        if (!Reachable(menu + "/Content/" + button)) {
            if (::testing::AssertionResult folded = Click(menu + "/Button"); !folded)
                return folded;
            // The entries can be clicked only once the menu has finished folding out.
            RunTransition();
        }
        return Click(menu + "/Content/" + button);
    }
};

TEST_F(QuestPopupsReachTest, TheQuestPopupsTabsClaimAndCloseAnswerTheMouse) {
    // The quest is completed before the popup is opened: its number is raised to the row's target,
    // then it is made rewardable and stored.
    BaseQuest* quest = QuestManager::Instance()->GetQuestWidhID(Quest::Category::Daily, 3001);
    quest->SetNumberValue(quest->TableUnit()->numValue);
    quest->TryRewardable();
    quest->UpdateStorage();
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/MainPanel/Quest"));
    ASSERT_TRUE(Click("PlayCanvas/MainPanel/Quest"));
    const std::string body = "PlayCanvas/QuestPopup/Frame/Body";
    ASSERT_TRUE(RunUntilReachable(body + "/Tabs/Tab 1"));
    ASSERT_TRUE(Click(body + "/Tabs/Tab 1"));
    EXPECT_TRUE(FindPath(body + "/AchievementList")->activeSelf());
    // Back to the daily tab, because the cell claimed next lies in its list.
    ASSERT_TRUE(Click(body + "/Tabs/Tab 0"));
    // Claimed after the stand-in's advert: twice the row's coins.
    const std::int64_t coins = Coins();
    ASSERT_TRUE(Click(body + "/DailyList/Scroller/Content/Cell 0/Claim")) << "the done quest comes first";
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/AdsReward/Frame/Body/AdsRow/Ads"));
    ASSERT_TRUE(Click("PlayCanvas/AdsReward/Frame/Body/AdsRow/Ads"));
    // The reward arrives through the advert's end, not with the click, hence a few frames before
    // the coins are read.
    engine::Runtime::RunFrames(5);
    EXPECT_EQ(Coins() - coins, 2 * quest->TableUnit()->reward.amount);
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    ASSERT_TRUE(Click("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    RunTransition();
    // Only the reward popup has closed; the quest popup beneath it is still open.
    EXPECT_EQ(Hub().NumberOpenPanels(), 1);
    ASSERT_TRUE(Click("PlayCanvas/QuestPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// A plain claim takes the row's reward once, without an advert.
TEST_F(QuestPopupsReachTest, ADoneDailyQuestIsClaimedPlainlyForItsCoinsOnce) {
    BaseQuest* quest = QuestManager::Instance()->GetQuestWidhID(Quest::Category::Daily, 3001);
    quest->SetNumberValue(quest->TableUnit()->numValue);
    quest->TryRewardable();
    quest->UpdateStorage();
    // Read beforehand, as the check below is that the counter stays unchanged, not that it is
    // zero.
    const std::int64_t adverts = engine::PlayerPrefs::GetInt(RewardedAdHandler::ShowAdsCountKey);
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/MainPanel/Quest"));
    ASSERT_TRUE(Click("PlayCanvas/MainPanel/Quest"));
    const std::string cell = "PlayCanvas/QuestPopup/Frame/Body/DailyList/Scroller/Content/Cell 0";
    ASSERT_TRUE(RunUntilReachable(cell + "/Claim"));
    const std::int64_t coins = Coins();
    ASSERT_TRUE(Click(cell + "/Claim"));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/AdsReward/Frame/Body/BasicRow/Basic"));
    RunTransition(); // the choice ignores a press while it opens
    ASSERT_TRUE(Click("PlayCanvas/AdsReward/Frame/Body/BasicRow/Basic"));
    // Unlike the advert's path, no frames are run here: the basic reward is expected as soon as
    // the click returns. An exact difference also rules out a doubled reward.
    EXPECT_EQ(Coins() - coins, quest->TableUnit()->reward.amount);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RewardedAdHandler::ShowAdsCountKey), adverts) << "no advert was shown";
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    ASSERT_TRUE(Click("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    RunTransition();
    EXPECT_EQ(quest->GetQuestData().state, Quest::State::Rewarded);
    ASSERT_TRUE(Click("PlayCanvas/QuestPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

TEST_F(QuestPopupsReachTest, TheDailyBonusOffersTheDueDayAndItsCellAnswersAClick) {
    ASSERT_TRUE(ClickMenu("DailyBonus"));
    RunTransition();
    // Two panels are the bonus popup itself and the choice above it.
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the due day's choice opens by itself";
    // This only dismisses the choice, and the day stays unclaimed: the cell's button has to bring
    // the choice back, and the 500 coins are still to come.
    AnswerTop();
    ASSERT_TRUE(Click("PlayCanvas/DailyBonusPopup/Frame/Body/Row 0/Cell 0/Button"));
    const std::int64_t coins = Coins();
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/AdsReward/Frame/Body/BasicRow/Basic"));
    RunTransition(); // the choice ignores a press while it opens
    ASSERT_TRUE(Click("PlayCanvas/AdsReward/Frame/Body/BasicRow/Basic"));
    EXPECT_EQ(Coins() - coins, 500) << "day 1's basic reward";
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    ASSERT_TRUE(Click("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    RunTransition();
    // The reward popup is gone by now, so it cannot be what covers the button.
    EXPECT_FALSE(Reachable("PlayCanvas/DailyBonusPopup/Frame/Body/Row 0/Cell 0/Button")) << "day 1 is taken";
    ASSERT_TRUE(Click("PlayCanvas/DailyBonusPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

// The tutorial line's daily-bonus step sends the player to the bonus; claiming it there completes the step.
TEST_F(QuestPopupsReachTest, TheTutorialsDailyBonusStepOpensTheBonusWhoseClaimCompletesIt) {
    constexpr int kDailyBonusStep = 1007;
    QuestManager& quests = *QuestManager::Instance();
    // The steps before it are done and claimed, as a player who came this far has.
    for (BaseQuest* step = quests.GetAliveTutorialByOrder();
         step != nullptr && step->TableUnit()->id != kDailyBonusStep; step = quests.GetAliveTutorialByOrder()) {
        // The loop fetches the current step again after each claim, so it advances only because
        // `CollectReward` retires the step; the assertions leave the case if a step cannot be
        // finished or claimed. It ends at step 1007 or when no step is left.
        const QuestTableUnit& row = *step->TableUnit();
        step->SetNumberValue(row.numValue);
        // An item quest is measured by the held amount of its item as well, so the number alone
        // would not complete it.
        if (step->IsItemQuest())
            step->SetItemAmount(row.itemValue.id, row.itemValue.amount);
        ASSERT_TRUE(step->TryRewardable()) << row.id;
        step->UpdateStorage();
        ASSERT_TRUE(quests.CollectReward(Quest::Category::Tutorial, row.id)) << row.id;
    }
    // The loop may also have ended with no step left, so null is ruled out before the id is read.
    ASSERT_NE(quests.GetAliveTutorialByOrder(), nullptr);
    ASSERT_EQ(quests.GetAliveTutorialByOrder()->TableUnit()->id, kDailyBonusStep);
    RunTransition();
    // The claims above can leave several popups stacked. The count is tested before each round
    // because `AnswerTop` needs an open panel, and ten rounds bound the loop should one refuse to
    // close.
    for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round)
        AnswerTop(); // the rewards of the steps taken above

    ASSERT_TRUE(RunUntilReachable("PlayCanvas/MainPanel/Tutorial/Go"));
    // One click has to open both the bonus popup and the due day's choice over it.
    ASSERT_TRUE(Click("PlayCanvas/MainPanel/Tutorial/Go"));
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/AdsReward/Frame/Body/BasicRow/Basic")) << "the due day's choice";
    EXPECT_TRUE(FindPath("PlayCanvas/DailyBonusPopup")->activeSelf());
    RunTransition(); // the choice ignores a press while it opens
    const std::int64_t coins = Coins();
    ASSERT_TRUE(Click("PlayCanvas/AdsReward/Frame/Body/BasicRow/Basic"));
    EXPECT_EQ(Coins() - coins, 500) << "day 1's basic reward";
    ASSERT_TRUE(RunUntilReachable("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    ASSERT_TRUE(Click("PlayCanvas/RewardPopup/Frame/Body/ConfirmRow/Confirm"));
    RunTransition();
    ASSERT_TRUE(Click("PlayCanvas/DailyBonusPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
    // Claiming the bonus completes the step but does not collect the step's own reward, so its
    // claim button must now be offered.
    EXPECT_TRUE(RunUntilReachable("PlayCanvas/MainPanel/Tutorial/Claim")) << "the step waits for its claim";
}

TEST_F(QuestPopupsReachTest, ThePassClaimsItsFirstStepAndTheUnlockButtonCountsAnAdvert) {
    AppDataManager& data = *AppDataManager::Instance();
    // Gives 100 experience, the same value by which the pass's first step is looked up below.
    ASSERT_TRUE(data.CollectManagedItem({Managed::Code::Exp, 0, 100}, Managed::CollectHow::None));
    ASSERT_TRUE(ClickMenu("Pass"));
    const std::string body = "PlayCanvas/ExpPassPopup/Frame/Body";
    ASSERT_TRUE(RunUntilReachable(body + "/Steps/Scroller/Content/Cell 0/Basic"));
    ASSERT_TRUE(Click(body + "/Steps/Scroller/Content/Cell 0/Basic"));
    // Checks the stored record, not the cell's look, so the claim is known to have reached the
    // player's data.
    EXPECT_TRUE(data.Storages()->Contents().GetPass(Pass::Category::Exp01, 100)->normalRewarded);
    AnswerTop(); // the reward
    ASSERT_TRUE(Click(body + "/Header/BuyPremium"));
    AnswerTop(); // the unlock question
    // Lets the zero-length advert end, so that its count is written before it is read.
    engine::Runtime::RunFrames(3);
    // One advert counts once towards item 1001. Had the question been closed instead of accepted,
    // the counter would not have moved.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PurchaseHandler::AdsItemNeedNumberKey(1001)), 1);
    ASSERT_TRUE(Click("PlayCanvas/ExpPassPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

} // namespace
