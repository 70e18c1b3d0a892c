#include "objects/VisitorTestSupport.h"

#include "game/objects/AccessoryObject.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/objects/visitor/VisitorBalloon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using std::chrono::duration;
using State = FlowerBuyer::State;
using Flow = BuyFlowers::Flow;

class FlowerBuyerTest : public VisitorFieldTest {
protected:
    void SetUp() override {
        VisitorFieldTest::SetUp();
        LoadStand();
    }

    // Runs frames of 50 ms until the predicate holds; false after `seconds` of game time.
    static bool RunUntil(const std::function<bool()>& predicate, double seconds = 60.0) {
        const duration<double> delta(0.05);
        return engine::Runtime::RunUntil(predicate, static_cast<int>(seconds / delta.count()), delta);
    }

    // A called buyer as the shop spawns it: its call stored with the world, then spawned.
    FlowerBuyer* CallBuyer(int visitorID = kGrandmaMartha, Visitor::CallType callType = Visitor::CallType::Manual) {
        World().AddFlowerBuyer(Visitor::Call(visitorID, callType));
        return SpawnVisitor<FlowerBuyer>(visitorID, callType);
    }

    static BuyFlowers* Purchase(FlowerBuyer* buyer) { return buyer->behaviors->GetBehavior<BuyFlowers>(); }
    static VisitorBalloon* BalloonOf(FlowerBuyer* buyer) { return dynamic_cast<VisitorBalloon*>(buyer->Balloon()); }

    bool StoredCall(int visitorID) {
        const auto& calls = World().Data().calledFlowerBuyers;
        return std::any_of(calls.begin(), calls.end(),
                           [visitorID](const Visitor::Call& c) { return c.id == visitorID; });
    }

    bool UIRecorded(const std::string& entry) const {
        const auto& history = ui->History();
        return std::any_of(history.begin(), history.end(),
                           [&](const std::string& line) { return line.find(entry) != std::string::npos; });
    }
};

TEST_F(FlowerBuyerTest, ABuyerQueuesTakesTheStandSeatAndShowsItsOrderUntilServed) {
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(buyer->CurrentState(), State::BuyFlower);
    ASSERT_TRUE(RunUntil([&] { return Purchase(buyer)->IsOnShowingFlowers(); }));
    EXPECT_LT((buyer->Position() - visitorSeat->Position()).Magnitude(), 0.01f);
    EXPECT_EQ(visitorSeat->CurrentState(), ISeat::State::Setted);
    EXPECT_TRUE(visitorSeat->IsRightHolder(buyer->HolderID()));
    EXPECT_EQ(line->NumHolder(), 0) << "the buyer left the line when it took the seat";
    EXPECT_TRUE(buyer->IsTouchableState());
    EXPECT_TRUE(BalloonOf(buyer)->IsShowing());
    EXPECT_EQ(BalloonOf(buyer)->ButtonImage()->sprite(), BalloonOf(buyer)->OrderSprite());
    EXPECT_FALSE(BalloonOf(buyer)->OrderSprite().empty()) << "the product's order picture";
}

TEST_F(FlowerBuyerTest, TooMuchGarbageOnTheFieldSendsTheBuyerAwayAngry) {
    for (int i = 0; i < 3; ++i)
        Lay(DropItem::Kind::Garbage, Coin(1), kGarbagePlace);
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    ASSERT_TRUE(StoredCall(kGrandmaMartha));
    // The player taps the buyer as soon as it shows its order.
    ASSERT_TRUE(RunUntil([&] { return buyer->IsTouchableState(); }));
    buyer->OnInputTap({});
    ASSERT_TRUE(RunUntil([&] { return buyer->CurrentState() == State::MoveToTarget; }));
    EXPECT_TRUE(UIRecorded("TrashNotification"));
    EXPECT_TRUE(visitorSeat->IsEmpty()) << "the seat is given back";
    EXPECT_FALSE(StoredCall(kGrandmaMartha)) << "the stored call goes when the purchase ends";
    EXPECT_TRUE(BalloonOf(buyer)->IsShowing());
    EXPECT_EQ(BalloonOf(buyer)->ButtonImage()->sprite(), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Angry));
    EXPECT_EQ(buyer->AfterpaymentInfo().state, State::ExitWorld);
    EXPECT_EQ(buyer->AfterpaymentInfo().position, kExit) << "it walks to the flower shop's exit";

    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    EXPECT_EQ(buyer->CurrentState(), State::None);
    EXPECT_EQ(PaymentsOnTheField(), 0);
}

TEST_F(FlowerBuyerTest, AStandWithNoWorkbenchToOrderFromSendsTheBuyerAwayWithoutItsFlower) {
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return buyer->CurrentState() == State::MoveToTarget; }));
    EXPECT_TRUE(UIRecorded("NoProductNotification")) << "the guide names the buyer and the product";
    EXPECT_TRUE(visitorSeat->IsEmpty());
    EXPECT_FALSE(StoredCall(kGrandmaMartha));
    EXPECT_EQ(buyer->AfterpaymentInfo().position, kExit);
    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    EXPECT_EQ(PaymentsOnTheField(), 0) << "nothing was sold, nothing is paid";
}

TEST_F(FlowerBuyerTest, AClosedLineTurnsTheBuyerAwayAtItsHead) {
    line->SetInterrupt(true);
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return buyer->CurrentState() == State::MoveToTarget; }));
    EXPECT_EQ(line->NumHolder(), 0);
    EXPECT_TRUE(visitorSeat->IsEmpty()) << "no seat was taken";
    EXPECT_EQ(Purchase(buyer)->GetResults().saleStandLayoutCode, FacilityLayout::Code::None);
    EXPECT_FALSE(StoredCall(kGrandmaMartha));
}

TEST_F(FlowerBuyerTest, TheCallBadgeShowsForAdvertAndStaffCallsAndTurnsWithTheBuyer) {
    struct Case {
        Visitor::CallType callType;
        bool badge;
    };
    const Case cases[] = {{Visitor::CallType::None, false},
                          {Visitor::CallType::Manual, false},
                          {Visitor::CallType::Ad, true},
                          {Visitor::CallType::Staff, true}};
    for (const Case& c : cases) {
        FlowerBuyer* buyer = CallBuyer(kGrandmaMartha, c.callType);
        ASSERT_NE(buyer, nullptr);
        EXPECT_EQ(buyer->callBadge->IsShown(), c.badge) << static_cast<int>(c.callType);
        buyer->End();
    }
    FlowerBuyer* buyer = CallBuyer(kGrandmaMartha, Visitor::CallType::Ad);
    const float x = buyer->callBadge->transform().LocalPosition().x;
    buyer->FlipX(true);
    buyer->FlipX(true);
    EXPECT_FLOAT_EQ(buyer->callBadge->transform().LocalPosition().x, -x) << "mirrored once";
    buyer->FlipX(false);
    EXPECT_FLOAT_EQ(buyer->callBadge->transform().LocalPosition().x, x);
}

TEST_F(FlowerBuyerTest, ATapDoesNothingUnlessTheOrderIsShown) {
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    engine::Runtime::RunFrames(3);
    EXPECT_FALSE(buyer->IsTouchableState());
    buyer->OnInputTap({});
    EXPECT_EQ(Purchase(buyer)->CurrentStep(), Flow::GoToFlowerShop);
}

TEST_F(FlowerBuyerTest, ABuyerSpawnedOutsideTheFlowerShopStaysIdle) {
    FlowerBuyer* buyer =
        SpawnVisitor<FlowerBuyer>(kGrandmaMartha, Visitor::CallType::Manual, Managed::AreaCode::Aquarium);
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(buyer->CurrentState(), State::None);
    EXPECT_TRUE(Logged("::Spawn: Wrong Area("));
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(Purchase(buyer)->CurrentStep(), Flow::None) << "no purchase begins";
}

} // namespace
