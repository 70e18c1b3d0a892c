#include "ui/PlayUITestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/scenes/QuestManager.h"
#include "services/PublisherSdk.h"

#include "engine/prefs/PlayerPrefs.h"
#include "vantor/Managed/CollectHow.h"

#include <chrono>
#include <string>

namespace {

// A player reaches the quest popup, the daily bonus and the pass through the hub's entries and uses each with the
// mouse: tabs, claims, the unlock button and the close button.
class QuestPopupsReachTest : public PlayUITest {
protected:
    void SetUp() override {
        PlayUITest::SetUp();
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        for (int round = 0; round < 10 && Hub().NumberOpenPanels() > 0; ++round) {
            RunTransition();
            Hub().CloseAll();
            RunTransition();
        }
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
        Services::PublisherSdk::Get().SetVideoDuration(std::chrono::milliseconds(0));
        Services::PublisherSdk::Get().SetAdMode(Services::PublisherSdk::AdMode::Reward);
    }

    // The box or choice on top answers its first button named "OK" (confirmation, notice); any other top panel is
    // closed as the back key would.
    static void AnswerTop() {
        RunTransition();
        const std::string name = Hub().Opened().back()->gameObject().Name();
        if (Reachable("PlayCanvas/" + name + "/Box/OK"))
            EXPECT_TRUE(Click("PlayCanvas/" + name + "/Box/OK"));
        else
            Hub().CloseLastOpenedPanel();
        RunTransition();
    }
};

TEST_F(QuestPopupsReachTest, TheQuestPopupsTabsClaimAndCloseAnswerTheMouse) {
    BaseQuest* quest = QuestManager::Instance()->GetQuestWidhID(Quest::Category::Daily, 3001);
    quest->SetNumberValue(quest->TableUnit()->numValue);
    quest->TryRewardable();
    quest->UpdateStorage();
    Hub().OpenQuestPopup(nullptr);
    const std::string body = "PlayCanvas/QuestPopup/Frame/Body";
    ASSERT_TRUE(RunUntilReachable(body + "/Tabs/Tab 1"));
    ASSERT_TRUE(Click(body + "/Tabs/Tab 1"));
    EXPECT_TRUE(FindPath(body + "/AchievementList")->activeSelf());
    ASSERT_TRUE(Click(body + "/Tabs/Tab 0"));
    ASSERT_TRUE(Click(body + "/DailyList/Scroller/Content/Cell 0/Claim")) << "the done quest comes first";
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the reward choice";
    AnswerTop();
    ASSERT_TRUE(Click("PlayCanvas/QuestPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

TEST_F(QuestPopupsReachTest, TheDailyBonusOffersTheDueDayAndItsCellAnswersAClick) {
    Hub().OpenDailyBonus(nullptr);
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 2) << "the due day's choice opens by itself";
    AnswerTop();
    ASSERT_TRUE(Click("PlayCanvas/DailyBonusPopup/Frame/Body/Row 0/Cell 0/Button"));
    EXPECT_EQ(Hub().NumberOpenPanels(), 2);
    AnswerTop();
    ASSERT_TRUE(Click("PlayCanvas/DailyBonusPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

TEST_F(QuestPopupsReachTest, ThePassClaimsItsFirstStepAndTheUnlockButtonCountsAnAdvert) {
    AppDataManager& data = *AppDataManager::Instance();
    ASSERT_TRUE(data.CollectManagedItem({Managed::Code::Exp, 0, 100}, Managed::CollectHow::None));
    Hub().OpenExpPassPopup(nullptr);
    const std::string body = "PlayCanvas/ExpPassPopup/Frame/Body";
    ASSERT_TRUE(RunUntilReachable(body + "/Steps/Scroller/Content/Cell 0/Basic"));
    ASSERT_TRUE(Click(body + "/Steps/Scroller/Content/Cell 0/Basic"));
    EXPECT_TRUE(data.Storages()->Contents().GetPass(Pass::Category::Exp01, 100)->normalRewarded);
    AnswerTop(); // the reward
    ASSERT_TRUE(Click(body + "/Header/BuyPremium"));
    AnswerTop(); // the unlock question
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PurchaseHandler::AdsItemNeedNumberKey(1001)), 1);
    ASSERT_TRUE(Click("PlayCanvas/ExpPassPopup/Frame/Close"));
    RunTransition();
    EXPECT_EQ(Hub().NumberOpenPanels(), 0);
}

} // namespace
