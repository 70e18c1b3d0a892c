#include "objects/VisitorTestSupport.h"

#include "game/objects/AccessoryObject.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/facility/FSProduct.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/objects/visitor/VisitorBalloon.h"
#include "game/scenes/world/area/FlowerWorkshop.h"
#include "game/tables/FlowerBuyerTableUnit.h"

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

// The flower workshop's workbench in slot 201, whose florist the test plays: each order it takes is trimmed at once
// and handed to the ordering stand.
class FlowerSaleTest : public FlowerBuyerTest {
protected:
    void SetUp() override {
        FlowerBuyerTest::SetUp();
        engine::SpawnBatch batch;
        auto* slotObject = engine::GameObject::Create("Layout_201");
        auto* slot = slotObject->AddComponent<FacilityLayoutObject>();
        slot->layoutCode = FacilityLayout::Code::FW_Workbench;
        workbench = engine::GameObject::Create("Facility", slotObject)->AddComponent<FWWorkbench>();
        slot->facility = workbench;
        auto* workshop = engine::GameObject::Create("FlowerWorkshop");
        workshop->AddComponent<AreaLayout>()->areaCode = Managed::AreaCode::FlowerWorkshop;
        auto* area = workshop->AddComponent<FlowerWorkshop>();
        area->facilityLayouts = {slot};
        world->areas.push_back(area);
    }

    // Trims every waiting order: a flower object handed to the stand that ordered it.
    void TrimWaitingOrders() {
        while (workbench->OrderCount() > 0) {
            auto [found, order] = workbench->GetOrder();
            FSProduct* flower = nullptr;
            {
                engine::SpawnBatch batch;
                auto* go = engine::GameObject::Create("Flower");
                go->AddComponent<SpriteComponentSet>();
                flower = go->AddComponent<FSProduct>();
            }
            flower->Initialize(order.productID);
            order.Finish(true, flower);
            ++trimmed;
        }
    }

    // A buyer of that re-order chance who buys until it is done with the stand.
    FlowerBuyer* BuyWithReorderChance(int reorderProbability) {
        auto row = std::make_shared<FlowerBuyerTableUnit>(
            *std::dynamic_pointer_cast<FlowerBuyerTableUnit>(app.manager->Tables()->Visitor().GetUnit(kGrandmaMartha)));
        row->reorderProbability = reorderProbability;
        row->tryAfterpaymentCount = 0;
        row->specificDrops.clear();
        World().AddFlowerBuyer(Visitor::Call(kGrandmaMartha, Visitor::CallType::Manual));
        return SpawnVisitor<FlowerBuyer>(
            kGrandmaMartha, Visitor::CallType::Manual, Managed::AreaCode::FlowerShop, [row](SpriteObject& object) {
                dynamic_cast<VisitorObject&>(object).Initialize(row, Visitor::CallType::Manual);
            });
    }

    // Serves the buyer's orders the moment it shows them, as far as the end of its purchase.
    bool ServeUntilLeaving(FlowerBuyer* buyer) {
        return RunUntil(
            [&] {
                if (buyer->IsTouchableState())
                    buyer->OnInputTap({});
                TrimWaitingOrders();
                return buyer->CurrentState() != State::BuyFlower;
            },
            120.0);
    }

    FWWorkbench* workbench = nullptr;
    int trimmed = 0;
};

TEST_F(FlowerSaleTest, ABuyerOrdersOnceMoreOnlyByItsChance) {
    struct Case {
        int probability;
        int orders;
    };
    for (const Case& c : {Case{0, 1}, Case{10000, 2}}) {
        SCOPED_TRACE(c.probability);
        trimmed = 0;
        const int paidBefore = PaymentsOnTheField();
        FlowerBuyer* buyer = BuyWithReorderChance(c.probability);
        ASSERT_NE(buyer, nullptr);
        ASSERT_TRUE(ServeUntilLeaving(buyer));
        EXPECT_EQ(trimmed, c.orders);
        EXPECT_EQ(Purchase(buyer)->ReorderCount(), c.orders - 1);
        const auto* grade = app.manager->Tables()
                                ->AreaProduct()
                                .GetUnit(buyer->TableUnit()->productID)
                                ->GetGradeData(app.storages->AreaProduct().GetItemGrade(buyer->TableUnit()->productID));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(PaymentsOnTheField() - paidBefore, c.orders * static_cast<int>(grade->incomes.size()))
            << "each sale pays the grade's incomes";
        EXPECT_EQ(buyer->CurrentState(), State::MoveToTarget) << "on its way out after the purchase";
        EXPECT_TRUE(visitorSeat->IsEmpty());
        ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    }
}

} // namespace
