/*
 * Tests staff who work from a fixed post: the aquarium guide, the angler, the promoter and the
 * order taker. They move between waiting, working and idling as breaks, taps, popups and free room
 * for visitors allow. Tests trigger these changes by hand or let game time run, then read the
 * member's state. Work that repeats every second is counted through a visitor call event or
 * through log lines, so the counts allow for where in the second the counting began.
 */
#include "objects/StaffTestSupport.h"

#include "game/data/settings/AppSettingContainer.h"
#include "game/objects/BaseBalloon.h"
#include "game/objects/staff/AquariumInformationStaff.h"
#include "game/objects/staff/FishingStaff.h"
#include "game/objects/staff/OrderProcessingStaff.h"
#include "game/objects/staff/PromoteStaff.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/VisitorManager.h"

#include "engine/core/GameObject.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using StandingStaffCode = Staff::Code;
using StandingStaffState = StandingStaff::State;

class StandingStaffTest : public StaffSceneTest {
protected:
    void SetUp() override {
        StaffSceneTest::SetUp();
        LoadAndPlay();
    }
};

TEST_F(StandingStaffTest, TheInformationMenuIsHiddenWhileVisitingAFriend) {
    auto* guide = HireAtWork<AquariumInformationStaff>(StandingStaffCode::AQ_Information);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->goMenu, nullptr);
    EXPECT_TRUE(guide->goMenu->activeSelf());
    EXPECT_EQ(guide->CurrentState(), StandingStaffState::WaitingInWorkTime);
    EXPECT_TRUE(guide->IsWorkable());

    // The mode is not followed live in this test: each change is followed by another Initialize,
    // and the menu is checked after that.
    Data().SetVisitMode(true);
    guide->Initialize(guide->TableUnit(), 0);
    EXPECT_FALSE(guide->goMenu->activeSelf());
    Data().SetVisitMode(false);
    guide->Initialize(guide->TableUnit(), 0);
    EXPECT_TRUE(guide->goMenu->activeSelf());
}

TEST_F(StandingStaffTest, TheAnglerGoesBackToWorkWhenTheNotReadyNoticeCloses) {
    auto* angler = HireAtWork<FishingStaff>(StandingStaffCode::AQ_Fishing1);
    ASSERT_NE(angler, nullptr);
    ASSERT_EQ(angler->CurrentState(), StandingStaffState::WaitingInWorkTime);
    EXPECT_TRUE(angler->balloon->gameObject().activeSelf());

    // A tap counts only in the waiting state. This one opens the popup, hides the balloon and
    // moves the angler to work, so the second tap below finds it busy and changes nothing.
    angler->OnInputTap({});
    ASSERT_EQ(angler->CurrentState(), StandingStaffState::Work);
    EXPECT_FALSE(angler->balloon->gameObject().activeSelf());
    EXPECT_TRUE(UI().IsOpen("FishingPopup"));
    angler->OnInputTap({});
    EXPECT_EQ(angler->CurrentState(), StandingStaffState::Work) << "taps outside the waiting state are ignored";

    ASSERT_TRUE(UI().Close("FishingPopup"));
    EXPECT_EQ(angler->CurrentState(), StandingStaffState::WaitingInWorkTime)
        << "the notice's close hands the angler back";
    EXPECT_TRUE(angler->balloon->gameObject().activeSelf());

    // A fishing popup closing with a result of its own is left to call ExitFishing itself.
    angler->OnClickBalloon();
    ASSERT_EQ(angler->CurrentState(), StandingStaffState::Work);
    // A local type that nothing else can know, so it cannot be mistaken for the confirm panel's
    // result. Closing with it leaves the angler at work until ExitFishing is called.
    struct OtherResult {};
    ASSERT_TRUE(UI().Close("FishingPopup", OtherResult{}));
    EXPECT_EQ(angler->CurrentState(), StandingStaffState::Work);
    angler->ExitFishing();
    EXPECT_EQ(angler->CurrentState(), StandingStaffState::WaitingInWorkTime);

    angler->OnClickBalloon();
    ASSERT_EQ(angler->CurrentState(), StandingStaffState::Work);
    // The break is requested while the popup is open, so it has to wait. When the notice closes,
    // the angler goes to Idle and not back to waiting, because the break is still due.
    angler->SetBreakTime(true);
    Seconds(1.0);
    EXPECT_EQ(angler->CurrentState(), StandingStaffState::Work) << "a break does not interrupt fishing";
    ASSERT_TRUE(UI().Close("FishingPopup", Vantor::UI::UIConfirmPanel::Results{true}));
    EXPECT_EQ(angler->CurrentState(), StandingStaffState::Idle);
}

TEST_F(StandingStaffTest, ThePromoterCallsAVisitorEverySecondUntilItsBreak) {
    std::vector<Visitor::CallType> calls;
    // The handler writes to calls by reference. The vector is declared first and so outlives the
    // subscription at the end of the test.
    engine::Subscription subscription(VisitorManager::OnVisitorCall,
                                      [&calls](Visitor::CallType type, Managed::AreaCode area, int number) {
                                          if (area == Managed::AreaCode::FlowerShop && number == 1)
                                              calls.push_back(type);
                                      });
    auto* promoter = HireAtWork<PromoteStaff>(StandingStaffCode::Promotion);
    ASSERT_NE(promoter, nullptr);
    // Without free room the promoter would stay in its waiting state and the check for Work below
    // could not hold.
    ASSERT_TRUE(VisitorManager::Instance()->IsCanCallNumberOfVisitors(Managed::AreaCode::FlowerShop, 1));
    engine::Runtime::RunFrames(2);
    ASSERT_EQ(promoter->CurrentState(), StandingStaffState::Work);
    // Drops the calls made while work was starting, so that only the three seconds below are
    // counted.
    calls.clear();
    Seconds(3.0);
    // One call a second gives three in 3 s, or two when the last one falls just past the end of
    // the span.
    EXPECT_GE(calls.size(), 2u);
    EXPECT_LE(calls.size(), 3u);
    for (const Visitor::CallType type : calls)
        EXPECT_EQ(type, Visitor::CallType::Staff);

    promoter->SetBreakTime(true);
    // A little over a second, so that a work step already under way can finish before the state is
    // checked.
    Seconds(1.1);
    EXPECT_EQ(promoter->CurrentState(), StandingStaffState::Idle);
    calls.clear();
    Seconds(2.0);
    EXPECT_TRUE(calls.empty()) << "no calls during the break";
}

TEST_F(StandingStaffTest, AnAdvertCallPlaysThePromotersSpecialForAsManySecondsAsVisitorsCame) {
    auto* promoter = HireAtWork<PromoteStaff>(StandingStaffCode::Promotion);
    ASSERT_NE(promoter, nullptr);
    // A manual call with the same area and number must not start the special action; the call type
    // makes the difference.
    VisitorManager::OnVisitorCall.Invoke(Visitor::CallType::Manual, Managed::AreaCode::FlowerShop, 3);
    EXPECT_FALSE(promoter->IsSpecialActionRunning());
    VisitorManager::OnVisitorCall.Invoke(Visitor::CallType::Ad, Managed::AreaCode::FlowerShop, 3);
    EXPECT_TRUE(promoter->IsSpecialActionRunning());
    Seconds(2.5);
    EXPECT_TRUE(promoter->IsSpecialActionRunning());
    // Sent 2.5 s into a 3 s action, with a length of 1 s. At 3.4 s the action still runs, so it
    // was restarted; at 3.6 s it is over, so the lengths were not added up, which would give 4 s.
    // The area differs too and does not matter.
    VisitorManager::OnVisitorCall.Invoke(Visitor::CallType::Ad, Managed::AreaCode::Plaza, 1);
    Seconds(0.9);
    EXPECT_TRUE(promoter->IsSpecialActionRunning());
    Seconds(0.2);
    EXPECT_FALSE(promoter->IsSpecialActionRunning()) << "a new advert call restarts it with its own length";
}

TEST_F(StandingStaffTest, TheOrderTakerWorksFromItsWorkTimeUntilItsBreak) {
    auto* taker = HireAtWork<OrderProcessingStaff>(StandingStaffCode::OrderProcessing);
    ASSERT_NE(taker, nullptr);
    EXPECT_EQ(taker->CurrentState(), StandingStaffState::Work) << "it starts work as soon as it is there";
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(taker->WorkResult(), CharacterBehavior::Result::Success);
    Seconds(2.0);
    EXPECT_EQ(taker->CurrentState(), StandingStaffState::Work);
    // The order taker leaves work within two frames of the break, while the return to work
    // afterwards is given 1.1 s.
    taker->SetBreakTime(true);
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(taker->CurrentState(), StandingStaffState::Idle);
    taker->SetBreakTime(false);
    Seconds(1.1);
    EXPECT_EQ(taker->CurrentState(), StandingStaffState::Work);
}

TEST_F(StandingStaffTest, APromoterWaitsWhileTheShopIsFullAndItsCallsAtWorkFindNoRoomButGoOn) {
    std::vector<Visitor::CallType> calls;
    engine::Subscription subscription(VisitorManager::OnVisitorCall, [&calls](Visitor::CallType type, Managed::AreaCode,
                                                                              int) { calls.push_back(type); });
    PlaySettings& play = Data().Settings()->play;
    // The limit is kept so that room can be made again during the test and the setting put back at
    // its end.
    const int room = play.maxWaitingVisitor;
    ASSERT_GT(room, 0);
    // Set to zero before the hire, so the promoter finds the shop full from its first check and
    // never gets a chance to start work.
    play.maxWaitingVisitor = 0;
    auto* promoter = HireAtWork<PromoteStaff>(StandingStaffCode::Promotion);
    ASSERT_NE(promoter, nullptr);
    Seconds(2.0);
    EXPECT_EQ(promoter->CurrentState(), StandingStaffState::WaitingInWorkTime) << "no room, no work";
    EXPECT_TRUE(calls.empty());

    play.maxWaitingVisitor = room;
    engine::Runtime::RunFrames(2);
    ASSERT_EQ(promoter->CurrentState(), StandingStaffState::Work);

    // The shop fills up while it works: it goes on promoting every second, and nobody comes.
    play.maxWaitingVisitor = 0;
    engine::Runtime::RunFrames(2);
    calls.clear();
    // With no visitors coming the event stays silent, so the log is the only count of the
    // attempts. It is emptied here to leave out the lines from starting work.
    logLines.clear();
    Seconds(3.05);
    EXPECT_EQ(promoter->CurrentState(), StandingStaffState::Work);
    EXPECT_TRUE(calls.empty());
    const auto runs = std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.find("WorkRoutine: Call Visitor result(") != std::string::npos;
    });
    // An attempt each second gives at least three in 3.05 s, and a fourth when one falls at the
    // very start of the span.
    EXPECT_GE(runs, 3);
    EXPECT_LE(runs, 4);
    EXPECT_EQ(promoter->WorkResult(), CharacterBehavior::Result::Success) << "a call that finds no room succeeds";
    play.maxWaitingVisitor = room;
}

} // namespace
