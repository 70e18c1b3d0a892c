/*
 * Runs flower sales through a stand, a workbench and one hired florist in simulated time. An order
 * given to the stand joins the workbench's queue; the florist takes it and trims a flower, which
 * flies to the stand and is sold there. The buyer's callbacks write to a log that all buyers of a
 * test share, so comparing the whole log checks both the order and the number of the calls. The
 * florist starts each test on break, so an order waits until a test calls WorkOnce or takes it
 * from the queue itself.
 */
#include "objects/FacilityWorldFixture.h"

#include "game/objects/SpriteComponentSet.h"
#include "game/objects/environment/IHolder.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/facility/FSProduct.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"
#include "game/tables/StaffTable.h"
#include "game/tables/TableContainer.h"

#include "engine/assets/ObjectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SaleChainCode = FacilityLayout::Code;
using engine::Vector2;
using Seconds = engine::Runtime::Seconds;

constexpr int kDaisy = 200101; // owned by a new player; requires 20 s at grade 0, so a stand sells it in 10 s
constexpr int kRose = 200104;  // not owned by a new player
constexpr float kDaisySaleTime = 10.0f;

// A buyer's record of what its stand told it.
struct Buyer {
    std::string name;
    // Borrowed from the fixture. Buyers of one test write to the same log, so their entries stand
    // in the order of the calls.
    std::vector<std::string>* log;

    // Both callbacks capture this, so a Buyer must stay alive and at the same address until its
    // order has ended.
    FSSaleStand::BeginWorkCallback Begin() {
        return [this] { log->push_back(name + " begins"); };
    }
    FSSaleStand::FinishCallback Finish() {
        return [this](bool ok) { log->push_back(name + (ok ? " served" : " failed")); };
    }
};

class SaleChainTest : public FacilityWorldTest {
protected:
    // The base goes first because the facilities are looked up in the world it sets up. A failed
    // ASSERT here makes gtest skip the test body, so the tests use these pointers without checking
    // them again.
    void SetUp() override {
        FacilityWorldTest::SetUp();
        stand = FacilityAs<FSSaleStand>(SaleChainCode::FS_SaleStand1);
        workbench = FacilityAs<FWWorkbench>(SaleChainCode::FW_Workbench);
        ASSERT_NE(stand, nullptr);
        ASSERT_NE(workbench, nullptr);
        // Points into the workbench's own list, so it holds only while that list keeps its
        // elements in place. It must be set before HireFlorist, which picks the florist by the
        // seat's code.
        seat = &workbench->staffSeats[0];
        florist = HireFlorist();
        ASSERT_NE(florist, nullptr);
    }
    // The hired florist of the first staff seat, as the spawner makes it: from its template, with its row, begun
    // and spawned, so it takes its seat. It rests between the orders the tests hand it.
    FlowerWorkbenchStaff* HireFlorist() {
        const auto row = app.manager->Tables()->Staff().GetUnit(seat->code);
        if (!row || !app.storages->Staff().AddStaff(row->id, Managed::CollectHow::Test))
            return nullptr;
        // Always at work, and quick: 90 % off the trimming time makes a daisy's 1 s.
        for (Staff::Grade& grade : row->grades) {
            grade.cycle = {0, 0};
            // The assignment replaces the whole parameter list, so the 90 % is the only parameter
            // left in a grade: 10 s * (1 - 0.9) = 1 s. The edit goes through row, the same row
            // that Initialize receives below.
            grade.parameters = {{Staff::Parameter::Code::FW_Workbench_TimeEfficiency, 90}};
        }
        const auto objectTemplate = LoadedObjectManager::TemplateOf(row->template_);
        engine::GameObject* object = objectTemplate ? engine::ObjectTemplates::Instantiate(*objectTemplate) : nullptr;
        auto* staff = object != nullptr ? object->GetComponent<FlowerWorkbenchStaff>() : nullptr;
        if (staff == nullptr)
            return nullptr;
        engine::Runtime::Step();
        staff->Initialize(row, 0);
        staff->Begin({0.0f, 0.0f, 0.0f}, nullptr);
        staff->Spawn();
        staff->SetBreakTime(true);
        engine::Runtime::Step();
        return staff;
    }
    // Gives the name of the first FSProduct entry in the preload list, which is what Unload takes,
    // or an empty string when there is no such entry.
    std::string FlowerPool() const {
        for (const PreloadContainer::Data& data : objects->preloadContainer.list)
            if (data.code == PreloadContainer::Code::FSProduct)
                return data.name;
        return {};
    }
    // The florist takes the oldest order and goes back to rest once it has; false when no order waits.
    bool WorkOnce() {
        // The count is compared with its value at the start, not with zero, so that one call takes
        // one order even when more are waiting.
        const int before = workbench->OrderCount();
        if (before == 0)
            return false;
        florist->SetBreakTime(false);
        // Ends as soon as the order has left the queue. Trimming and flight are still to come
        // then, so callers wait separately for the flower to arrive.
        const bool taken = engine::Runtime::RunUntil([&] { return workbench->OrderCount() < before; }, 120);
        // Runs after a timeout too. Without it the florist would go on to the next order by
        // itself, and tests could not decide when a second flower sets out.
        florist->SetBreakTime(true);
        return taken;
    }
    // Runs until the stand is in `state`, within a bound.
    bool RunUntilState(FSSaleStand::State state, int maxFrames = 2000) {
        return engine::Runtime::RunUntil([&] { return stand->CurrentState() == state; }, maxFrames);
    }

    FSSaleStand* stand = nullptr;
    FWWorkbench* workbench = nullptr;
    const FWWorkbench::StaffSeat* seat = nullptr;
    FlowerWorkbenchStaff* florist = nullptr;
    std::vector<std::string> log;
};

TEST_F(SaleChainTest, AnOrderGoesToTheWorkbenchAndIsSoldOnceItsFlowerHasFlownIn) {
    EXPECT_EQ(stand->CurrentState(), FSSaleStand::State::Idle) << "a stand is idle after its first initialisation";
    Buyer martha{"martha", &log};
    stand->OrderFlowers(kDaisy, martha.Begin(), martha.Finish());
    EXPECT_EQ(workbench->OrderCount(), 1);
    EXPECT_EQ(stand->CurrentState(), FSSaleStand::State::Idle) << "an order alone changes nothing";
    EXPECT_EQ(workbench->GetWorkableStaff(), nullptr) << "the florist rests until the test lets it work";

    ASSERT_TRUE(WorkOnce());
    EXPECT_EQ(workbench->OrderCount(), 0);
    ASSERT_TRUE(RunUntilState(FSSaleStand::State::Work));
    EXPECT_EQ(log, (std::vector<std::string>{"martha begins"}));
    // Kept in a local because the stand drops its own pointer after the sale, while the flower
    // object lives on, inactive, and is checked below.
    FSProduct* flower = stand->FlowerProduct();
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->FlowerID(), kDaisy);
    EXPECT_EQ(flower->Position(), stand->GetSeats(Seat::OwnerType::Flower).front()->Position());
    EXPECT_NEAR(stand->SaleTime(), kDaisySaleTime, 1e-4f);

    // This wait and the next one bracket the sale: it must still run after 10 - 0.5 = 9.5 s and
    // must end within 120 frames after that.
    engine::Runtime::RunFor(Seconds(kDaisySaleTime - 0.5f));
    EXPECT_EQ(stand->CurrentState(), FSSaleStand::State::Work) << "still selling";
    ASSERT_TRUE(RunUntilState(FSSaleStand::State::Idle, 120));
    EXPECT_EQ(log, (std::vector<std::string>{"martha begins", "martha served"}));
    EXPECT_FALSE(flower->gameObject().activeSelf()) << "the sold flower went back to its pool";
    EXPECT_EQ(stand->FlowerProduct(), nullptr);
}

TEST_F(SaleChainTest, AFlowerThePlayerLacksOrAFailedTrimmingTellsTheBuyerAtOnce) {
    Buyer toby{"toby", &log};
    stand->OrderFlowers(kRose, toby.Begin(), toby.Finish());
    // No frame has run since the order, so the refusal came from within OrderFlowers itself. Only
    // the finish callback was called, with false, and nothing was queued.
    EXPECT_EQ(log, (std::vector<std::string>{"toby failed"}));
    EXPECT_EQ(workbench->OrderCount(), 0);

    Buyer hana{"hana", &log};
    stand->OrderFlowers(kDaisy, hana.Begin(), hana.Finish());
    // Without the flowers' pool the florist has nothing to trim: its work fails and the buyer hears so.
    objects->Unload(FlowerPool());
    ASSERT_TRUE(WorkOnce());
    // The order still leaves the queue without the pool, so WorkOnce succeeds and the failure
    // shows only in the log. Waiting for its length, not its text, lets the comparison below
    // report an unexpected entry.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return log.size() == 2; }, 120));
    EXPECT_EQ(log, (std::vector<std::string>{"toby failed", "hana failed"}));
    EXPECT_EQ(stand->CurrentState(), FSSaleStand::State::Idle);
    EXPECT_EQ(stand->FlowerProduct(), nullptr);
}

TEST_F(SaleChainTest, TheWorkbenchHandsOutOrdersOldestFirstToAWorkableFlorist) {
    EXPECT_FALSE(workbench->GetOrder().first) << "an empty queue leaves the florist waiting";
    workbench->TrimFlowers(stand, kDaisy);
    // Going straight to the workbench passes by the stand's refusal of flowers the player lacks,
    // so a rose can be queued here.
    workbench->TrimFlowers(stand, kRose);
    auto first = workbench->GetOrder();
    auto second = workbench->GetOrder();
    ASSERT_TRUE(first.first);
    ASSERT_TRUE(second.first);
    EXPECT_EQ(first.second.productID, kDaisy);
    EXPECT_EQ(second.second.productID, kRose);
    EXPECT_EQ(first.second.From(), stand);
    // GetOrder removes what it hands out: after two orders and two calls the third finds nothing
    // and gives false with an order of product 0 and no stand.
    auto none = workbench->GetOrder();
    EXPECT_FALSE(none.first);
    EXPECT_EQ(none.second.productID, 0);
    EXPECT_EQ(none.second.From(), nullptr);

    EXPECT_EQ(workbench->GetWorkableStaff(), nullptr) << "a florist on break takes nothing";
    florist->SetBreakTime(false);
    // The queue was emptied above, so the florist finds no order during this time and is still
    // free at the end.
    engine::Runtime::RunFor(Seconds(1.1));
    EXPECT_EQ(workbench->GetWorkableStaff(), florist) << "a florist waiting at its seat is free";
    // The florist still exists and is off its break; only its place is given up. So the workbench
    // finds staff through its seats.
    seat->staff->Release();
    EXPECT_EQ(workbench->GetWorkableStaff(), nullptr) << "nobody at the seats";
}

// Drives a flower directly, with no order and no florist, so trimming and flight can be measured
// on their own.
TEST_F(SaleChainTest, TheFlowerFillsItsGaugeWhileTrimmedThenArcsOnceTurnedOntoTheStand) {
    const Vector2 start = seat->flower->Position();
    FSProduct* flower = objects->SpawnFSProduct(kDaisy, {start.x, start.y, 0.0f});
    ASSERT_NE(flower, nullptr);
    ASSERT_NE(flower->guage.Get(), nullptr);
    bool trimmed = false;
    flower->BeginTrim(2.0f, [&] { trimmed = true; });
    EXPECT_NEAR(flower->guage->LastValue(), 0.0f, 1e-3f);
    // Half of the 2 s trimming: the gauge stands at 100 * 1 / 2 = 50 while the ghost blend is down
    // to 0.5, on its way to 0 at the end. The tolerances leave room for the length of a frame.
    engine::Runtime::RunFor(Seconds(1.0));
    EXPECT_NEAR(flower->guage->LastValue(), 50.0f, 2.0f);
    EXPECT_NEAR(flower->MainSpriteSet()->Renderer()->GetFloat("_GhostBlend"), 0.5f, 0.02f);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return trimmed; }, 200));
    EXPECT_NEAR(flower->guage->LastValue(), 100.0f, 1e-3f);
    EXPECT_NEAR(flower->MainSpriteSet()->Renderer()->GetFloat("_GhostBlend"), 0.0f, 1e-3f);

    const Vector2 target{-3.4f, 4.3f};
    bool landed = false;
    flower->FlyToTarget(target, [&] { landed = true; });
    engine::Runtime::Step();
    EXPECT_EQ(flower->MainSpriteSet()->Renderer()->sortingOrder(), FSProduct::MOVING_ORDER_IN_LAYER);
    engine::Runtime::RunFor(Seconds(flower->parabolaTime * 0.5f));
    // Half way through the flight the flower rides the arc: above the chord by 4 h t (1 - t) at the fraction t it
    // has covered, and half way round its turn.
    const Vector2 at = flower->Position();
    // The fraction is read from x, not from the time that has passed, so the checks don't depend
    // on where the frames fall. This needs start.x to differ from target.x.
    const float t = (at.x - start.x) / (target.x - start.x);
    ASSERT_GT(t, 0.3f);
    ASSERT_LT(t, 0.7f);
    const float chordY = start.y + (target.y - start.y) * t;
    // At t = 0.5 the added height is 4 * h * 0.25 = h, the top of the arc, and the turn below is
    // -180 degrees. At both ends the term is 0.
    EXPECT_NEAR(at.y, chordY + 4.0f * flower->parabolaHeight * t * (1.0f - t), 1e-3f);
    EXPECT_NEAR(flower->transform().LocalRotationZ(), -360.0f * t, 1.0f) << "one clockwise turn over the flight";
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return landed; }, 200));
    // An exact comparison: the flight has to end on the target itself, not on the last point
    // worked out along the arc.
    EXPECT_EQ(flower->Position(), target);
    EXPECT_EQ(flower->MainSpriteSet()->Renderer()->sortingOrder(), FSProduct::STANDARD_ORDER_IN_LAYER);
}

// A stand with two visitor seats serves two buyers at once: each hears about its own order, and the second flower,
// arriving while the first is on sale, waits for its turn.
TEST_F(SaleChainTest, EveryBuyerAtAStandWithSeveralSeatsHearsBackAboutItsOwnOrder) {
    Seat* second = nullptr;
    {
        engine::SpawnBatch batch;
        second = engine::GameObject::Create("VisitorSeat2", &stand->gameObject())->AddComponent<Seat>();
        second->ownerType = Seat::OwnerType::Visitor;
    }
    // GetEmptySeat searches this list, so being a child of the stand is not enough for the seat to
    // be found.
    stand->seats.push_back(second);
    struct Visitor : IHolder {
        int id;
        explicit Visitor(int id) : id(id) {}
        int HolderID() const override { return id; }
    } first{1}, other{2};
    Seat* seatA = stand->GetEmptySeat(Seat::OwnerType::Visitor);
    ASSERT_NE(seatA, nullptr);
    // The first seat has to be held before the next search, which would otherwise return it again
    // instead of the second one.
    seatA->Hold(&first);
    Seat* seatB = stand->GetEmptySeat(Seat::OwnerType::Visitor);
    ASSERT_EQ(seatB, second);
    seatB->Hold(&other);

    Buyer martha{"martha", &log}, toby{"toby", &log};
    stand->OrderFlowers(kDaisy, martha.Begin(), martha.Finish());
    stand->OrderFlowers(kDaisy, toby.Begin(), toby.Finish());
    ASSERT_EQ(workbench->OrderCount(), 2);
    ASSERT_TRUE(WorkOnce());
    ASSERT_TRUE(RunUntilState(FSSaleStand::State::Work));
    // Sent while martha's 10 s sale is running. Trimming takes about 1 s, so this flower lands
    // well before the stand is free.
    ASSERT_TRUE(WorkOnce());
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return stand->WaitingFlowerCount() == 1; }, 600));
    EXPECT_EQ(log, (std::vector<std::string>{"martha begins"})) << "the second flower waits for the first sale";
    EXPECT_EQ(stand->CurrentState(), FSSaleStand::State::Work);

    // The third entry is toby's start, so at this moment the first sale is over and the second has
    // already begun.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return log.size() == 3; }, 2000));
    EXPECT_EQ(log, (std::vector<std::string>{"martha begins", "martha served", "toby begins"}));
    EXPECT_EQ(stand->CurrentState(), FSSaleStand::State::Work) << "the waiting flower is sold next";
    EXPECT_EQ(stand->WaitingFlowerCount(), 0);
    ASSERT_TRUE(RunUntilState(FSSaleStand::State::Idle, 2000));
    EXPECT_EQ(log, (std::vector<std::string>{"martha begins", "martha served", "toby begins", "toby served"}));
}

} // namespace
