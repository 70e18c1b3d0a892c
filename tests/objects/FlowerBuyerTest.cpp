/*
 * Plays a flower buyer's whole visit frame by frame against a hand-built flower shop and checks
 * the world around it as it goes. Three fixtures stack up: the first has the stand but no loaded
 * workbench, the second loads the workbench and lets the test act as its florist, and the third
 * adds two facilities to visit after paying. A visit runs from the stored call and the spawn
 * through the line, the stand's seat and the order to the exit, and the tests watch it through the
 * buyer's state, its purchase behavior, the seat, the balloon and the dropped payments. World, UI
 * history and tables stay shared between the cases of one test, so looped cases compare against
 * counts taken beforehand or undo what they set up.
 */
#include "objects/VisitorTestSupport.h"

#include "game/data/storages/FacilityStorage.h"
#include "game/objects/AccessoryObject.h"
#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/facility/FSProduct.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/staff/StaffObject.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/objects/visitor/VisitorBalloon.h"
#include "game/scenes/world/area/FlowerWorkshop.h"
#include "game/tables/FacilityTable.h"
#include "game/tables/FlowerBuyerTableUnit.h"
#include "game/tables/StaffTable.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using std::chrono::duration;
using BuyerState = FlowerBuyer::State;
using BuyFlow = BuyFlowers::Flow;

// Base fixture of the buyer tests. Its helpers spawn a buyer and look into its parts, but nothing
// here serves an order: a test that needs a finished sale uses FlowerSaleTest.
class FlowerBuyerTest : public VisitorFieldTest {
protected:
    void SetUp() override {
        VisitorFieldTest::SetUp();
        LoadStand();
    }

    // Runs frames of 50 ms until the predicate holds; false after `seconds` of game time.
    static bool RunUntil(const std::function<bool()>& predicate, double seconds = 60.0) {
        // The limit is turned into a number of frames, so the default 60 s allows 1200 frames and
        // 120 s allows 2400. A wait that runs out returns false instead of hanging, which is why
        // callers assert the result.
        const duration<double> delta(0.05);
        return engine::Runtime::RunUntil(predicate, static_cast<int>(seconds / delta.count()), delta);
    }

    // A called buyer as the shop spawns it: its call stored with the world, then spawned.
    FlowerBuyer* CallBuyer(int visitorID = kGrandmaMartha, Visitor::CallType callType = Visitor::CallType::Manual) {
        // The call is stored first because the end of the purchase is expected to remove it;
        // without this line a later check that StoredCall is false would prove nothing.
        World().AddFlowerBuyer(Visitor::Call(visitorID, callType));
        return SpawnVisitor<FlowerBuyer>(visitorID, callType);
    }

    static BuyFlowers* Purchase(FlowerBuyer* buyer) { return buyer->behaviors->GetBehavior<BuyFlowers>(); }
    // The cast yields null for a balloon of another type, and the tests dereference the result
    // directly, so this holds only for visitors that carry a VisitorBalloon.
    static VisitorBalloon* BalloonOf(FlowerBuyer* buyer) { return dynamic_cast<VisitorBalloon*>(buyer->Balloon()); }

    // Compares the id alone. The call type plays no part, and two stored calls for the same
    // visitor look like one.
    bool StoredCall(int visitorID) {
        const auto& calls = World().Data().calledFlowerBuyers;
        return std::any_of(calls.begin(), calls.end(),
                           [visitorID](const Visitor::Call& c) { return c.id == visitorID; });
    }

    // The flower workshop with its workbench slot 201; the workbench's row is not loaded.
    FWWorkbench* AddWorkshopSlot() {
        // The batch stays open until the function returns, so slot, bench and area are completely
        // linked by the time it closes.
        engine::SpawnBatch batch;
        auto* slotObject = engine::GameObject::Create("Layout_201");
        auto* slot = slotObject->AddComponent<FacilityLayoutObject>();
        slot->layoutCode = FacilityLayout::Code::FW_Workbench;
        auto* bench = engine::GameObject::Create("Facility", slotObject)->AddComponent<FWWorkbench>();
        slot->facility = bench;
        auto* workshop = engine::GameObject::Create("FlowerWorkshop");
        workshop->AddComponent<AreaLayout>()->areaCode = Managed::AreaCode::FlowerWorkshop;
        auto* area = workshop->AddComponent<FlowerWorkshop>();
        area->facilityLayouts = {slot};
        // The area is built by hand, so it has to be listed with the world by hand too. Only the
        // slot and the area are linked here; loading a row into the bench is left to the caller.
        world->areas.push_back(area);
        return bench;
    }

    // The facility row that FlowerSaleTest loads into slot 201. Tests of the base fixture leave it
    // out to get an empty workbench.
    static constexpr int kWorkbench = 300201;

    // Searches the whole history for a part of a line, so it can't tell when an entry was made. A
    // test that loops over cases has to search from a remembered index instead.
    bool UIRecorded(const std::string& entry) const {
        const auto& history = ui->History();
        return std::any_of(history.begin(), history.end(),
                           [&](const std::string& line) { return line.find(entry) != std::string::npos; });
    }
};

TEST_F(FlowerBuyerTest, ABuyerQueuesTakesTheStandSeatAndShowsItsOrderUntilServed) {
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(buyer->CurrentState(), BuyerState::BuyFlower);
    // The order is shown only after the walk, the line and the seat, so this one wait covers all
    // the earlier steps and the checks below see their combined result.
    ASSERT_TRUE(RunUntil([&] { return Purchase(buyer)->IsOnShowingFlowers(); }));
    EXPECT_LT((buyer->Position() - visitorSeat->Position()).Magnitude(), 0.01f);
    EXPECT_EQ(visitorSeat->CurrentState(), ISeat::State::Setted);
    // Setted says that somebody sits there; the holder check adds that it is this buyer.
    EXPECT_TRUE(visitorSeat->IsRightHolder(buyer->HolderID()));
    EXPECT_EQ(line->NumHolder(), 0) << "the buyer left the line when it took the seat";
    EXPECT_TRUE(buyer->IsTouchableState());
    EXPECT_TRUE(BalloonOf(buyer)->IsShowing());
    // Comparing the two sprites would also pass if both were empty, hence the separate check that
    // the order picture has a name.
    EXPECT_EQ(BalloonOf(buyer)->ButtonImage()->sprite(), BalloonOf(buyer)->OrderSprite());
    EXPECT_FALSE(BalloonOf(buyer)->OrderSprite().empty()) << "the product's order picture";
}

TEST_F(FlowerBuyerTest, TooMuchGarbageOnTheFieldSendsTheBuyerAwayAngry) {
    // Three pieces are exactly the dirty limit, minNumDirty, whose value of 3 is asserted in the
    // garbage test further down.
    for (int i = 0; i < 3; ++i)
        Lay(DropItem::Kind::Garbage, Coin(1), kGarbagePlace);
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    // Shows that the call is there before the purchase, so that its absence afterwards is a real
    // change.
    ASSERT_TRUE(StoredCall(kGrandmaMartha));
    // The player taps the buyer as soon as it shows its order.
    ASSERT_TRUE(RunUntil([&] { return buyer->IsTouchableState(); }));
    // The tap gives the order, and it is then that the garbage turns the buyer away. MoveToTarget
    // is the first state after the purchase, so the checks below run while it is setting off.
    buyer->OnInputTap({});
    ASSERT_TRUE(RunUntil([&] { return buyer->CurrentState() == BuyerState::MoveToTarget; }));
    EXPECT_TRUE(UIRecorded("TrashNotification"));
    EXPECT_TRUE(visitorSeat->IsEmpty()) << "the seat is given back";
    EXPECT_FALSE(StoredCall(kGrandmaMartha)) << "the stored call goes when the purchase ends";
    EXPECT_TRUE(BalloonOf(buyer)->IsShowing());
    EXPECT_EQ(BalloonOf(buyer)->ButtonImage()->sprite(), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Angry));
    // AfterpaymentInfo holds the next goal: the state to enter on arrival and the place to walk
    // to. For an angry buyer that is the exit at once, with no facility in between.
    EXPECT_EQ(buyer->AfterpaymentInfo().state, BuyerState::ExitWorld);
    EXPECT_EQ(buyer->AfterpaymentInfo().position, kExit) << "it walks to the flower shop's exit";

    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    // The buyer is still read after the spawner has stopped counting it, so leaving the world
    // resets the object to None and the pointer remains usable here.
    EXPECT_EQ(buyer->CurrentState(), BuyerState::None);
    EXPECT_EQ(PaymentsOnTheField(), 0);
}

TEST_F(FlowerBuyerTest, AStandWithNoWorkbenchToOrderFromSendsTheBuyerAwayWithoutItsFlower) {
    // The workshop's slot 201 stands empty, as on a new player's start: no workbench row is loaded into it.
    FWWorkbench* workbench = AddWorkshopSlot();

    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    // Nobody taps in this test. The buyer shows its order, gives it by itself when its order time
    // is over, and is then refused.
    ASSERT_TRUE(RunUntil([&] { return buyer->CurrentState() == BuyerState::MoveToTarget; }));
    EXPECT_TRUE(UIRecorded("NoProductNotification")) << "the guide names the buyer and the product";
    EXPECT_EQ(workbench->OrderCount(), 0) << "no order waits at an empty slot";
    EXPECT_TRUE(visitorSeat->IsEmpty());
    EXPECT_FALSE(StoredCall(kGrandmaMartha));
    EXPECT_EQ(buyer->AfterpaymentInfo().position, kExit);
    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    EXPECT_EQ(PaymentsOnTheField(), 0) << "nothing was sold, nothing is paid";
}

TEST_F(FlowerBuyerTest, AClosedLineTurnsTheBuyerAwayAtItsHead) {
    // The line is closed before the buyer is spawned, so the buyer meets the closed line on its
    // way in and never gets as far as a seat.
    line->SetInterrupt(true);
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return buyer->CurrentState() == BuyerState::MoveToTarget; }));
    EXPECT_EQ(line->NumHolder(), 0);
    EXPECT_TRUE(visitorSeat->IsEmpty()) << "no seat was taken";
    // The result records the stand the buyer was served at. It stays None because the buyer was
    // turned away before it reached one.
    EXPECT_EQ(Purchase(buyer)->GetResults().saleStandLayoutCode, FacilityLayout::Code::None);
    EXPECT_FALSE(StoredCall(kGrandmaMartha));
}

TEST_F(FlowerBuyerTest, TheCallBadgeShowsForAdvertAndStaffCallsAndTurnsWithTheBuyer) {
    struct Case {
        Visitor::CallType callType;
        bool badge;
    };
    // Each call type is listed with the badge it should give: only the two calls that neither the
    // player nor chance made by hand, Ad and Staff, show one.
    const Case cases[] = {{Visitor::CallType::None, false},
                          {Visitor::CallType::Manual, false},
                          {Visitor::CallType::Ad, true},
                          {Visitor::CallType::Staff, true}};
    for (const Case& c : cases) {
        FlowerBuyer* buyer = CallBuyer(kGrandmaMartha, c.callType);
        ASSERT_NE(buyer, nullptr);
        EXPECT_EQ(buyer->callBadge->IsShown(), c.badge) << static_cast<int>(c.callType);
        // Ends this buyer before the next is spawned, so the cases don't queue behind each other.
        buyer->End();
    }
    FlowerBuyer* buyer = CallBuyer(kGrandmaMartha, Visitor::CallType::Ad);
    const float x = buyer->callBadge->transform().LocalPosition().x;
    // Flipping twice to the same side must not mirror twice. If FlipX simply negated x on each
    // call, the second call would bring the badge back to x and the check for -x would fail.
    buyer->FlipX(true);
    buyer->FlipX(true);
    EXPECT_FLOAT_EQ(buyer->callBadge->transform().LocalPosition().x, -x) << "mirrored once";
    buyer->FlipX(false);
    EXPECT_FLOAT_EQ(buyer->callBadge->transform().LocalPosition().x, x);
}

TEST_F(FlowerBuyerTest, ATapDoesNothingUnlessTheOrderIsShown) {
    FlowerBuyer* buyer = CallBuyer();
    ASSERT_NE(buyer, nullptr);
    // Three frames are too few for the walk to the shop, so the tap below meets a buyer that is
    // not touchable yet. The step must still be GoToFlowerShop afterwards.
    engine::Runtime::RunFrames(3);
    EXPECT_FALSE(buyer->IsTouchableState());
    buyer->OnInputTap({});
    EXPECT_EQ(Purchase(buyer)->CurrentStep(), BuyFlow::GoToFlowerShop);
}

TEST_F(FlowerBuyerTest, ABuyerSpawnedOutsideTheFlowerShopStaysIdle) {
    // Spawns directly instead of through CallBuyer, because that helper offers no choice of area.
    // The wrong area is logged and the buyer is left in None rather than started.
    FlowerBuyer* buyer =
        SpawnVisitor<FlowerBuyer>(kGrandmaMartha, Visitor::CallType::Manual, Managed::AreaCode::Aquarium);
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(buyer->CurrentState(), BuyerState::None);
    // The log entry shows that the idle state comes from the area check and not from a buyer that
    // merely hasn't started yet; the frames below give it time to start wrongly.
    EXPECT_TRUE(Logged("::Spawn: Wrong Area("));
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(Purchase(buyer)->CurrentStep(), BuyFlow::None) << "no purchase begins";
}

// The flower workshop's workbench in slot 201, whose florist the test plays: each order it takes is trimmed at once
// and handed to the ordering stand.
class FlowerSaleTest : public FlowerBuyerTest {
protected:
    // Loads a row into the bench, which the base fixture leaves empty, so that orders are
    // accepted. A fatal assertion returns from SetUp and gtest then skips the test body, so the
    // tests can use workbench without checking it.
    void SetUp() override {
        FlowerBuyerTest::SetUp();
        workbench = AddWorkshopSlot();
        const auto layout = app.manager->Tables()->FacilityLayout().GetUnit(Managed::AreaCode::FlowerWorkshop,
                                                                            FacilityLayout::Code::FW_Workbench);
        ASSERT_TRUE(layout);
        ASSERT_TRUE(workbench->Load(*layout, kWorkbench, {}, false));
    }

    // Trims every waiting order: a flower object handed to the stand that ordered it.
    void TrimWaitingOrders() {
        // Relies on GetOrder taking the order off the bench, since the loop ends only when the
        // count reaches zero. The count has just been checked, so the found flag is not looked at.
        while (workbench->OrderCount() > 0) {
            auto [found, order] = workbench->GetOrder();
            FSProduct* flower = nullptr;
            {
                // The inner scope closes the batch before Initialize and Finish use the flower, so
                // its components are in place by then.
                engine::SpawnBatch batch;
                auto* go = engine::GameObject::Create("Flower");
                go->AddComponent<SpriteComponentSet>();
                flower = go->AddComponent<FSProduct>();
            }
            flower->Initialize(order.productID);
            // Reports the order as done and passes the flower on in the same call. The florist's
            // working time is skipped, so a sale in these tests takes only the buyer's own steps.
            order.Finish(true, flower);
            // Counts across calls, since ServeUntilLeaving trims on each frame. A test that loops
            // over cases sets it back to 0 itself.
            ++trimmed;
        }
    }

    // A buyer of that re-order chance who buys until it is done with the stand.
    FlowerBuyer* BuyWithReorderChance(int reorderProbability) {
        // The table's row is copied, and only the copy is changed. Editing the shared row would
        // carry the chance over into later buyers.
        auto row = std::make_shared<FlowerBuyerTableUnit>(
            *std::dynamic_pointer_cast<FlowerBuyerTableUnit>(app.manager->Tables()->Visitor().GetUnit(kGrandmaMartha)));
        // The tests use the two ends of the range: 0 never orders again and 10000 does so for
        // certain, which keeps the result free of chance.
        row->reorderProbability = reorderProbability;
        // Without after-payment visits and item drops, the payments left on the field come from
        // flower sales alone and can be counted.
        row->tryAfterpaymentCount = 0;
        row->specificDrops.clear();
        World().AddFlowerBuyer(Visitor::Call(kGrandmaMartha, Visitor::CallType::Manual));
        // The callback initializes the buyer with the changed row in place of the table's. It
        // captures the shared pointer by value, so the row lives as long as the callback does.
        return SpawnVisitor<FlowerBuyer>(
            kGrandmaMartha, Visitor::CallType::Manual, Managed::AreaCode::FlowerShop, [row](SpriteObject& object) {
                dynamic_cast<VisitorObject&>(object).Initialize(row, Visitor::CallType::Manual);
            });
    }

    // Serves the buyer's orders the moment it shows them, as far as the end of its purchase.
    bool ServeUntilLeaving(FlowerBuyer* buyer) {
        // The predicate does the work as well as the check: on each frame it taps a buyer that
        // shows its order, trims what has reached the bench, and then looks whether the purchase
        // is over. A second order is therefore served by the same loop.
        return RunUntil(
            [&] {
                if (buyer->IsTouchableState())
                    buyer->OnInputTap({});
                TrimWaitingOrders();
                // Leaving BuyFlower for any state ends the wait, so callers check for themselves
                // whether the buyer went off satisfied, angry or to a facility.
                return buyer->CurrentState() != BuyerState::BuyFlower;
            },
            120.0);
    }

    FWWorkbench* workbench = nullptr;
    // Orders trimmed since the test last set this to 0; it stands for the number of orders that
    // reached the workbench.
    int trimmed = 0;
};

TEST_F(FlowerSaleTest, ABuyerOrdersOnceMoreOnlyByItsChance) {
    struct Case {
        int probability;
        int orders;
    };
    // Chance 0 gives one order. Chance 10000 gives two and not an endless row, so a certain
    // re-order still happens just once per visit.
    for (const Case& c : {Case{0, 1}, Case{10000, 2}}) {
        SCOPED_TRACE(c.probability);
        trimmed = 0;
        // Payments are not picked up between the cases, so the second case still finds those of
        // the first and has to count from here.
        const int paidBefore = PaymentsOnTheField();
        FlowerBuyer* buyer = BuyWithReorderChance(c.probability);
        ASSERT_NE(buyer, nullptr);
        ASSERT_TRUE(ServeUntilLeaving(buyer));
        EXPECT_EQ(trimmed, c.orders);
        EXPECT_EQ(Purchase(buyer)->ReorderCount(), c.orders - 1);
        // Looks up the product's grade as the storage holds it now, because the number of payments
        // depends on that grade.
        const auto* grade = app.manager->Tables()
                                ->AreaProduct()
                                .GetUnit(buyer->TableUnit()->productID)
                                ->GetGradeData(app.storages->AreaProduct().GetItemGrade(buyer->TableUnit()->productID));
        ASSERT_NE(grade, nullptr);
        // One payment falls for each entry in incomes: with two entries, the re-ordering buyer
        // would leave 2 * 2 = 4 payments.
        EXPECT_EQ(PaymentsOnTheField() - paidBefore, c.orders * static_cast<int>(grade->incomes.size()))
            << "each sale pays the grade's incomes";
        EXPECT_EQ(buyer->CurrentState(), BuyerState::MoveToTarget) << "on its way out after the purchase";
        EXPECT_TRUE(visitorSeat->IsEmpty());
        // The buyer must be gone before the next case, which needs the line and the seat for
        // itself.
        ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    }
}

TEST_F(FlowerSaleTest, TwoGarbageItemsLetTheOrderGoAheadAndThreeSendTheBuyerAway) {
    struct Case {
        int garbage;
        bool dirty;
    };
    // The cases 2 and 3 lie on either side of this limit. If the setting changes, the test stops
    // here instead of failing in a way that is hard to read.
    ASSERT_EQ(app.manager->Settings()->Play().garbage.minNumDirty, 3);
    for (const Case& c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.garbage);
        // Keeps the pieces so that they can be released at the end of the case.
        std::vector<DropItemObject*> garbage;
        for (int i = 0; i < c.garbage; ++i)
            garbage.push_back(Lay(DropItem::Kind::Garbage, Coin(1), kGarbagePlace));
        trimmed = 0;
        // The history only grows, so entries from this index on belong to this case. Without it, a
        // notice from an earlier case would count here as well.
        const std::size_t notices = ui->History().size();
        FlowerBuyer* buyer = BuyWithReorderChance(0);
        ASSERT_NE(buyer, nullptr);
        ASSERT_TRUE(ServeUntilLeaving(buyer));
        // A dirty field stops the purchase before an order reaches the workbench, so there is
        // nothing to trim.
        EXPECT_EQ(trimmed, c.dirty ? 0 : 1);
        const bool trashNotice =
            std::any_of(ui->History().begin() + static_cast<std::ptrdiff_t>(notices), ui->History().end(),
                        [](const std::string& line) { return line.find("TrashNotification") != std::string::npos; });
        EXPECT_EQ(trashNotice, c.dirty);
        EXPECT_EQ(
            BalloonOf(buyer)->ButtonImage()->sprite(),
            BaseBalloon::EmotionSprite(c.dirty ? EmotionalBalloon::Code::Angry : EmotionalBalloon::Code::Satisfied));
        ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
        // Clears the field again. Otherwise the second case would start with 2 + 3 = 5 pieces and
        // no longer test the limit itself.
        for (DropItemObject* item : garbage)
            item->Release(true);
        engine::Runtime::RunFrames(1);
    }
}

// While an order-processing staff member works, a buyer at the stand orders at once without showing its order; with
// that staff member on a break, or with none, it shows the order for its order time.
TEST_F(FlowerSaleTest, AnOrderProcessingStaffAtWorkLetsBuyersOrderWithoutShowingTheirOrder) {
    struct Case {
        bool hired;
        bool onBreak;
        bool shortcut;
    };
    const auto row = app.manager->Tables()->Staff().GetUnit(Staff::Code::OrderProcessing);
    ASSERT_TRUE(row);
    // Edits the loaded table row itself, so it has to be done before the staff member is spawned
    // from it.
    for (Staff::Grade& grade : row->grades)
        grade.cycle = {0, 0};
    spawner->Load(row->template_, LoadedObjectManager::TemplateOf(row->template_), 1);
    Place(static_cast<int>(Placement::Code::OrderProcessingStaff_Spawn), {6.0f, 3.0f});
    engine::Runtime::RunFrames(1);
    // BuyWithReorderChance copies this same row and leaves orderTime alone, so this is the time
    // the buyers below will wait.
    const float orderTime =
        std::dynamic_pointer_cast<FlowerBuyerTableUnit>(app.manager->Tables()->Visitor().GetUnit(kGrandmaMartha))
            ->orderTime;
    // Keeps the two outcomes apart: an order time near 0.2 s could not be told from an order given
    // at once.
    ASSERT_GT(orderTime, 1.0f);

    // The order of the cases matters. A staff member once hired stays for the rest of the test, so
    // the case without one has to come first.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "hired " << c.hired << ", on break " << c.onBreak);
        // Hires only when nobody is there yet; the third case reuses the staff member of the
        // second and just sends it on a break.
        if (c.hired && spawner->GetStaff(Staff::Code::OrderProcessing) == nullptr) {
            ASSERT_TRUE(app.storages->Staff().AddStaff(row->id, Managed::CollectHow::Test));
            spawner->SpawnStaffMember(Staff::Code::OrderProcessing, 0);
        }
        if (c.hired) {
            auto* staff = dynamic_cast<StaffObject*>(spawner->GetStaff(Staff::Code::OrderProcessing));
            ASSERT_NE(staff, nullptr);
            staff->SetBreakTime(c.onBreak);
        }
        FlowerBuyer* buyer = BuyWithReorderChance(0);
        ASSERT_NE(buyer, nullptr);
        ASSERT_TRUE(RunUntil([&] { return visitorSeat->CurrentState() == ISeat::State::Setted; }));
        // Time is counted from the moment the buyer sits, so the walk and the line don't blur the
        // measurement.
        const double seated = engine::Time::TimeSeconds();
        bool showed = false;
        // The player never taps: the order goes when the buyer gives it by itself.
        ASSERT_TRUE(RunUntil([&] {
            // Remembers a showing seen on any earlier frame, since the buyer may have stopped
            // showing its order by the time it reaches the bench.
            showed = showed || buyer->IsTouchableState();
            return workbench->OrderCount() > 0;
        }));
        const double waited = engine::Time::TimeSeconds() - seated;
        EXPECT_EQ(showed, !c.shortcut);
        if (c.shortcut) {
            EXPECT_LT(waited, 0.2);
        } else {
            // The margin of 0.2 s is four frames of 50 ms, room for the steps between sitting
            // down, showing and ordering.
            EXPECT_NEAR(waited, orderTime, 0.2);
        }
        // The order is still waiting on the bench; this trims it and sees the buyer through the
        // rest of its purchase.
        ASSERT_TRUE(ServeUntilLeaving(buyer));
        ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    }
}

// The flower shop's two after-payment slots as the player bought them: the plant shelf (slot 108, 6 s for 10 coins)
// and the food stand (slot 118, 8 s for 15 coins), each with one visitor seat and its drop point. Buying them makes
// the world list both slots.
class AfterpaymentVisitTest : public FlowerSaleTest {
protected:
    // The two facilities stand ten units apart, each with its drop point two units below it, so
    // that PaidAt can tell their payments apart by distance.
    static constexpr engine::Vector2 kShelf{5.0f, -3.0f};
    static constexpr engine::Vector2 kFoodStand{-5.0f, -3.0f};
    static constexpr engine::Vector2 kShelfDrop{5.0f, -5.0f};
    static constexpr engine::Vector2 kFoodStandDrop{-5.0f, -5.0f};
    static constexpr int kDaisyShelf = 300115;
    static constexpr int kFoodStandRow = 300135;

    // The slots and drop points come first and get one frame to settle; then both facilities are
    // collected, as a purchase would do. The last assertion proves that the world took them up, as
    // every test of this fixture depends on it.
    void SetUp() override {
        FlowerSaleTest::SetUp();
        shelfSeat = AddSlot(FacilityLayout::Code::FS_PlantShelf, kShelf);
        foodSeat = AddSlot(FacilityLayout::Code::FS_FoodAndBeverage, kFoodStand);
        Place(static_cast<int>(Placement::Code::FSPlantShelf_Drop), kShelfDrop);
        Place(static_cast<int>(Placement::Code::FSFoodAndBeverage_Drop), kFoodStandDrop);
        engine::Runtime::RunFrames(1);
        FacilityStorage& facilities = app.storages->Facility();
        ASSERT_TRUE(
            facilities.CollectFacility(FacilityLayout::Code::FS_PlantShelf, kDaisyShelf, Managed::CollectHow::Test));
        ASSERT_TRUE(facilities.CollectFacility(FacilityLayout::Code::FS_FoodAndBeverage, kFoodStandRow,
                                               Managed::CollectHow::Test));
        ASSERT_EQ(world->AfterpaymentLayouts().size(), 2u);
    }

    // A slot of the flower shop with a plain facility standing at `at` and one visitor seat below it.
    Seat* AddSlot(FacilityLayout::Code code, engine::Vector2 at) {
        // Builds the slot, the facility and the seat in one batch and adds the slot to the shop
        // before returning the seat. The facility is a plain FacilityObject, as the visits need no
        // more than its seat.
        engine::SpawnBatch batch;
        auto* slotObject = engine::GameObject::Create("Layout_" + std::to_string(static_cast<int>(code)));
        slotObject->transform().SetPosition({at.x, at.y, 0.0f});
        auto* slot = slotObject->AddComponent<FacilityLayoutObject>();
        slot->layoutCode = code;
        auto* facilityObject = engine::GameObject::Create("Facility", slotObject);
        facilityObject->transform().SetPosition({at.x, at.y, 0.0f});
        auto* facility = facilityObject->AddComponent<FacilityObject>();
        auto* seat = engine::GameObject::Create("VisitorSeat", facilityObject)->AddComponent<Seat>();
        seat->ownerType = Seat::OwnerType::Visitor;
        // The position is relative to the facility: for the shelf at (5, -3) the seat lies at (5,
        // -4).
        seat->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        facility->seats = {seat};
        slot->facility = facility;
        shop->facilityLayouts.push_back(slot);
        return seat;
    }

    // A copy of Grandma Martha's row with that many after-payment tries and no item drops.
    FlowerBuyer* CallBuyerWithTries(int tries) {
        // Works like BuyWithReorderChance, but here the number of tries varies and the re-order
        // chance is fixed at 0, so each buyer makes exactly one purchase before its visits.
        auto row = std::make_shared<FlowerBuyerTableUnit>(
            *std::dynamic_pointer_cast<FlowerBuyerTableUnit>(app.manager->Tables()->Visitor().GetUnit(kGrandmaMartha)));
        row->reorderProbability = 0;
        row->tryAfterpaymentCount = tries;
        row->specificDrops.clear();
        World().AddFlowerBuyer(Visitor::Call(kGrandmaMartha, Visitor::CallType::Manual));
        return SpawnVisitor<FlowerBuyer>(
            kGrandmaMartha, Visitor::CallType::Manual, Managed::AreaCode::FlowerShop, [row](SpriteObject& object) {
                dynamic_cast<VisitorObject&>(object).Initialize(row, Visitor::CallType::Manual);
            });
    }

    // Knows just the two slots of this fixture; any code other than the plant shelf gives the food
    // stand's seat.
    Seat* SeatOf(FacilityLayout::Code code) const {
        return code == FacilityLayout::Code::FS_PlantShelf ? shelfSeat : foodSeat;
    }

    // The stored payments lying within reach of the drop point, by amount.
    std::vector<std::int64_t> PaidAt(engine::Vector2 dropPoint) {
        // Reads the world's stored drops rather than the objects on the field. Payments scatter
        // around their drop point, so the radius decides where one belongs, with 0.01 added for
        // rounding. The amounts keep the stored order.
        std::vector<std::int64_t> amounts;
        for (const auto& drop : World().Data().droppedItems)
            if (drop.kind == DropItem::Kind::Payment &&
                (engine::Vector2{drop.position.x, drop.position.y} - dropPoint).Magnitude() <=
                    WorldManager::RANDOM_RADIUS + 0.01f)
                amounts.push_back(drop.item.amount);
        return amounts;
    }

    // A foreign holder used to occupy seats. It is a member, so the pointer passed to Reserve
    // stays valid for the whole test.
    struct Stranger : IHolder {
        int HolderID() const override { return 7; }
    } stranger;

    Seat* shelfSeat = nullptr;
    Seat* foodSeat = nullptr;
};

TEST_F(AfterpaymentVisitTest, AfterPayingTheBuyerVisitsFacilitiesWithAFreeSeatUntilItsTriesAreSpent) {
    using Layout = FacilityLayout::Code;
    // The slots in taken are occupied before the buyer comes; visited lists those it should still
    // use. The itemNone flag removes what a visit pays.
    struct Case {
        int tries;
        std::vector<Layout> taken;
        bool itemNone;
        std::vector<Layout> visited;
    };
    // Both counts are shipped: Grandma Martha tries once, Ranger Willow twice.
    ASSERT_EQ(std::dynamic_pointer_cast<FlowerBuyerTableUnit>(app.manager->Tables()->Visitor().GetUnit(601001))
                  ->tryAfterpaymentCount,
              1);
    ASSERT_EQ(std::dynamic_pointer_cast<FlowerBuyerTableUnit>(app.manager->Tables()->Visitor().GetUnit(601020))
                  ->tryAfterpaymentCount,
              2);
    // With one try and both seats free the shelf alone is visited, so it is tried first. In the
    // third case the first try is lost on the taken shelf and the second leads to the food stand:
    // two tries, one visit.
    const Case cases[] = {
        {1, {}, false, {Layout::FS_PlantShelf}},
        {2, {}, false, {Layout::FS_PlantShelf, Layout::FS_FoodAndBeverage}},
        // A try at a facility without a free seat is spent all the same.
        {2, {Layout::FS_PlantShelf}, false, {Layout::FS_FoodAndBeverage}},
        {1, {Layout::FS_PlantShelf, Layout::FS_FoodAndBeverage}, false, {}},
        // A facility that asks nothing after use: the visit is made and nothing falls.
        {2, {}, true, {Layout::FS_PlantShelf, Layout::FS_FoodAndBeverage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tries " << c.tries << ", taken " << c.taken.size() << ", no item "
                                        << c.itemNone);
        // Writes to the shared table, so each case sets the payment for both facilities anew and
        // doesn't inherit the empty item of another case.
        for (int id : {kDaisyShelf, kFoodStandRow})
            for (Facility::Parameter& parameter : app.manager->Tables()->Facility().GetUnit(id)->parameters)
                if (parameter.code == Facility::Parameter::Code::Afterpayment)
                    parameter.item = c.itemNone
                                         ? Managed::Item{}
                                         : Managed::Item{Managed::Code::Currency, 1, id == kDaisyShelf ? 10 : 15};
        for (Layout layout : c.taken)
            SeatOf(layout)->Reserve(&stranger);
        // Payments of earlier cases are still lying there, so the case is judged by the increase.
        const std::size_t shelfPaidBefore = PaidAt(kShelfDrop).size();
        const std::size_t foodPaidBefore = PaidAt(kFoodStandDrop).size();

        FlowerBuyer* buyer = CallBuyerWithTries(c.tries);
        ASSERT_NE(buyer, nullptr);
        ASSERT_TRUE(ServeUntilLeaving(buyer));
        EXPECT_TRUE(BalloonOf(buyer)->IsShowing());
        EXPECT_EQ(BalloonOf(buyer)->ButtonImage()->sprite(),
                  BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Satisfied))
            << "pleased with its flower";

        std::vector<Layout> visited;
        // The purchase has just ended: its way on is the first change to look at.
        BuyerState last = BuyerState::BuyFlower;
        // Set from the latest departure that doesn't lead to a facility, so after the loop it
        // tells where the buyer went last.
        bool wentOut = false;
        bool held = false;
        // The predicate watches the buyer on each frame and compares its state with that of the
        // frame before. Departure, arrival and the end of a stay are each handled once, on the
        // frame where the state changes.
        const bool done = RunUntil(
            [&] {
                const BuyerState now = buyer->CurrentState();
                if (now != last && now == BuyerState::MoveToTarget) {
                    const auto& info = buyer->AfterpaymentInfo();
                    if (info.state == BuyerState::VisitFacility) {
                        // The seat is reserved for the buyer before it sets off.
                        Seat* seat = SeatOf(info.facilityLayoutCode);
                        EXPECT_TRUE(seat->IsReserved());
                        EXPECT_TRUE(seat->IsRightHolder(buyer->HolderID()));
                        EXPECT_EQ(info.position, seat->Position());
                        EXPECT_EQ(info.areaCode, Managed::AreaCode::FlowerShop);
                    } else {
                        wentOut = info.state == BuyerState::ExitWorld && info.position == kExit;
                    }
                }
                // On arrival the buyer must stand at the goal it was given. This is also where the
                // visit is recorded, so a facility it only set off for would not count.
                if (now != last && now == BuyerState::VisitFacility) {
                    visited.push_back(buyer->AfterpaymentInfo().facilityLayoutCode);
                    EXPECT_LT((buyer->Position() - buyer->AfterpaymentInfo().position).Magnitude(), 0.01f);
                }
                // Runs on the first frame after a stay. The seat must have been occupied on some
                // frame of the stay and be empty by now; held is then cleared for a possible
                // second visit.
                if (last == BuyerState::VisitFacility && now != BuyerState::VisitFacility) {
                    EXPECT_TRUE(held) << "the seat was held while it stayed";
                    held = false;
                    EXPECT_TRUE(SeatOf(visited.back())->IsEmpty()) << "the seat is given back after the visit";
                    EXPECT_EQ(BalloonOf(buyer)->ButtonImage()->sprite(),
                              BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Satisfied))
                        << "pleased with its visit";
                }
                if (now == BuyerState::VisitFacility)
                    held = held ||
                           SeatOf(buyer->AfterpaymentInfo().facilityLayoutCode)->CurrentState() == ISeat::State::Setted;
                // Has to come after the checks above, which still need the state of the frame
                // before.
                last = now;
                return spawner->VisitorCount() == 0;
            },
            120.0);
        ASSERT_TRUE(done);
        EXPECT_TRUE(wentOut) << "it leaves through the flower shop's exit";

        std::vector<Layout> expected = c.visited;
        // Both lists are sorted, so the comparison is about which facilities were visited and not
        // about their order.
        std::sort(visited.begin(), visited.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(visited, expected);
        // A payment is due only where a visit was expected and the facility asks for something;
        // with itemNone the visit counts but nothing may fall.
        const auto paidFor = [&](Layout layout) {
            return !c.itemNone && std::find(expected.begin(), expected.end(), layout) != expected.end();
        };
        EXPECT_EQ(PaidAt(kShelfDrop).size() - shelfPaidBefore, paidFor(Layout::FS_PlantShelf) ? 1u : 0u);
        EXPECT_EQ(PaidAt(kFoodStandDrop).size() - foodPaidBefore, paidFor(Layout::FS_FoodAndBeverage) ? 1u : 0u);
        if (paidFor(Layout::FS_PlantShelf)) {
            // The newest payment stands last in the stored order, so this is the one from the
            // current case.
            EXPECT_EQ(PaidAt(kShelfDrop).back(), 10);
        }
        if (paidFor(Layout::FS_FoodAndBeverage)) {
            EXPECT_EQ(PaidAt(kFoodStandDrop).back(), 15);
        }
        // Gives the stranger's seats back, or the next case would find them taken.
        for (Layout layout : c.taken)
            SeatOf(layout)->Release();
    }
}

} // namespace
