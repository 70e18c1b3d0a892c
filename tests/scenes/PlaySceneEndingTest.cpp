#include "scenes/PlaySceneFixture.h"

#include "game/data/StorageContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "vantor/UI/CommonUIManager.h"

#include <string>
#include <vector>

namespace {

using State = PlaySceneMain::State;

const Visitor::Call kFriendsCall{601001, Visitor::CallType::Manual};

class PlaySceneEndingTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        LoadPlayScene();
        ASSERT_TRUE(RunUntilPlaying());
        UI().Close("DailyBonus");
    }

    static StorageContainer& Storages() { return *Data().Storages(); }

    bool Reload() {
        PlaySceneMain* old = &Main();
        return RunUntilReloadedAndPlaying(old);
    }
};

TEST_F(PlaySceneEndingTest, VisitWithoutASessionResetsTheFriendsCopiesAndReloadsInVisitMode) {
    Storages().HostWorld().AddFlowerBuyer(kFriendsCall);

    Main().VisitOther("friend-1");
    EXPECT_TRUE(Storages().HostWorld().Data().calledFlowerBuyers.empty()) << "an earlier friend's data never shows";
    EXPECT_EQ(Main().CurrentState(), State::Ending);
    EXPECT_TRUE(Main().NextVisitMode());
    EXPECT_EQ(Main().NextSceneName(), "PlayScene");
    EXPECT_EQ(Data().HostUserID(), "friend-1");
    EXPECT_FALSE(Data().IsVisitMode()) << "the visit mode changes only when the fade-out ends";

    ASSERT_TRUE(Reload());
    EXPECT_TRUE(Data().IsVisitMode());
    EXPECT_EQ(Data().PlaySceneRound(), 2);
    EXPECT_TRUE(UI().IsMainOpened()) << "the visiting main panel";
    EXPECT_TRUE(UI().OpenPanels().empty()) << "no intro and no daily bonus while visiting";
}

TEST_F(PlaySceneEndingTest, AVisitsEndingLeavesNoFriendsDataUnderThePlayersKeys) {
    Main().VisitOther("friend-1");
    ASSERT_TRUE(Reload());
    ASSERT_TRUE(Data().IsVisitMode());
    // What the visit shows and changes is the friend's copy.
    Storages().World().AddFlowerBuyer(kFriendsCall);
    ASSERT_EQ(Storages().HostWorld().Data().calledFlowerBuyers.size(), 1u);

    Main().GoHome();
    EXPECT_EQ(Main().NextSceneName(), "PlayScene");
    ASSERT_TRUE(Reload());
    EXPECT_FALSE(Data().IsVisitMode());
    EXPECT_EQ(Data().HostUserID(), "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("World"), Storages().PlayerWorld().ToJson());
    EXPECT_TRUE(Storages().PlayerWorld().Data().calledFlowerBuyers.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("World").find("601001"), std::string::npos);
}

TEST_F(PlaySceneEndingTest, ComingHomeAgainSkipsTheIntroAndOpensTheDueDailyBonus) {
    Main().GoHome();
    ASSERT_TRUE(Reload());
    EXPECT_EQ(Data().PlaySceneRound(), 2);
    EXPECT_FALSE(Data().IsVisitMode());
    EXPECT_EQ(LinesWith({"DialogueManager::PlayPhase: 대화 시작. DialogueID(1)"}).size(), 1u)
        << "only the first play scene plays the intro";
    EXPECT_TRUE(UI().IsOpen("DailyBonus"));
}

TEST_F(PlaySceneEndingTest, WithdrawalLoadsTheLoginSceneAtHome) {
    engine::SceneManager::Register(std::string(AppDefines::SCENE_LOGIN),
                                   [](engine::Scene&) { engine::GameObject::Create("LoginMarker"); });
    Main().EndScene(std::string(AppDefines::SCENE_LOGIN));
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [] { return engine::SceneManager::ActiveScene().Name() == AppDefines::SCENE_LOGIN; }, kMaxFrames));
    EXPECT_FALSE(Data().IsVisitMode());
    EXPECT_EQ(PlaySceneMain::Instance(), nullptr);
}

TEST_F(PlaySceneEndingTest, ASecondSwitchWhileEndingKeepsTheFadeAndAppliesTheLatestValues) {
    Main().VisitOther("friend-1");
    Main().GoHome();
    EXPECT_EQ(LinesWith({"PlaySceneMain::Ending_Enter"}).size(), 1u) << "the fade-out is not restarted";
    ASSERT_TRUE(Reload());
    EXPECT_FALSE(Data().IsVisitMode());
    EXPECT_EQ(Data().HostUserID(), "");
}

TEST_F(PlaySceneEndingTest, AFailedFetchOfAFriendsDataShowsTheNoticeAndStays) {
    Data().SetServerLogined(true);
    Main().VisitOther("friend-1");
    ASSERT_TRUE(engine::Runtime::RunUntil([] { return UI().IsOpen("Notification"); }, kMaxFrames));
    EXPECT_EQ(UI().OpenPanels().back().detail, Main().localVisitDataFailed.GetLocalizedString(true));
    EXPECT_EQ(Main().CurrentState(), State::Playing);
    EXPECT_FALSE(CommonUIManager::Instance()->IsWaiting());
    EXPECT_FALSE(Main().NextVisitMode());
}

} // namespace
