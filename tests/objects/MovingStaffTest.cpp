/*
 * Runs the shop's moving staff frame by frame in the loaded play scene and checks the states they
 * pass through. The collector, cleaner and guard search for a target, walk to it, work for their
 * action time and search again; the courier is driven by delivery orders instead. The tests put
 * drops, visitors or orders into the shared spawner, managers and storages, hire a member and then
 * wait for a state with a time limit. Table rows are changed before the member or visitor that
 * depends on them is created.
 */
#include "objects/StaffTestSupport.h"

#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/objects/BaseBalloon.h"
#include "game/objects/IBadVisitor.h"
#include "game/objects/drop/DropItemObject.h"
#include "game/objects/staff/CleaningStaff.h"
#include "game/objects/staff/CollectionStaff.h"
#include "game/objects/staff/DeliveryStaff.h"
#include "game/objects/staff/SecurityStaff.h"
#include "game/objects/visitor/Disrupter.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/DeliveryOrderTable.h"
#include "game/tables/DisrupterTableUnit.h"
#include "vantor/Managed/CurrencyCode.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using StaffCode = Staff::Code;
using StaffState = MovableStaff::State;

// A bad visitor standing still: active until it gives up at its `holdsOut`-th push.
class FakeBadVisitor : public engine::Component, public IBadVisitor {
public:
    // The push that brings the count to this number is the one that succeeds, so 1 means that it
    // gives up at the first push.
    int holdsOut = 3;
    // It goes on counting after the visitor has given up, so a push too many shows up as a wrong
    // total.
    int pushes = 0;
    bool active = true;

    bool IsOnActiveState() const override { return active; }
    engine::Vector2 Position() const override {
        const engine::Vector3 at = gameObject().transform().Position();
        return {at.x, at.y};
    }
    // Returns true once `holdsOut` is reached and clears `active` in the same call, so the one who
    // pushes learns of the success at the moment the visitor stops being a target.
    bool TryKickOut() override {
        if (++pushes < holdsOut)
            return false;
        active = false;
        return true;
    }
};

class MovingStaffTest : public StaffSceneTest {
protected:
    void SetUp() override {
        StaffSceneTest::SetUp();
        LoadAndPlay();
    }

    // The limit is turned into frames at 60 a second, with one more so that a condition that comes
    // true right at the limit still counts: 1.5 s gives 91 frames. The result tells whether the
    // condition was met in that time.
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        return engine::Runtime::RunUntil(done, static_cast<int>(maxSeconds * 60.0) + 1);
    }

    // A visitor of the flower shop spawned through the spawner with a fake bad visitor on its object, standing at
    // `at` and registered as the special visitor of `kind`.
    // Spawned in another area than the flower shop, the row's own visitor stays idle wherever it is put.
    FakeBadVisitor* SpawnBadVisitor(Visitor::Kind kind, engine::Vector2 at,
                                    Managed::AreaCode spawnArea = Managed::AreaCode::FlowerShop) {
        const auto& rows = Data().Tables()->Visitor().GetList();
        // The first row there is will do, because the kind is decided by the registration below
        // and not by the row.
        const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r != nullptr; });
        if (row == rows.end())
            return nullptr;
        FakeBadVisitor* fake = nullptr;
        // 0 means that the spawner has not answered yet and -1 that it failed, so the wait below
        // ends on either answer.
        int instanceID = 0;
        Spawner().SpawnVisitor(
            spawnArea, (*row)->id, Visitor::CallType::Manual,
            [&instanceID](bool ok, int id) { instanceID = ok ? id : -1; },
            [&fake](TransformObject& visitor) { fake = visitor.gameObject().AddComponent<FakeBadVisitor>(); });
        if (!RunUntil([&] { return instanceID != 0; }, 5.0) || instanceID < 0 || fake == nullptr)
            return nullptr;
        // The visitor is moved before it is registered, so whoever finds it by its kind already
        // sees it at `at`.
        Spawner().GetVisitor(instanceID)->SetPosition(at);
        VisitorManager::Instance()->RegisterSpecificVisitor(kind, instanceID);
        return fake;
    }

    // A drop lying on the field at `at`, touchable, as the drop manager lays a stored one.
    static DropItemObject* LayDrop(DropItem::Kind kind, engine::Vector2 at) {
        const Managed::Item coins{Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Coin), 10};
        // The cast gives null for a failed spawn as well as for an object of another type, and the
        // caller gets that null to assert on.
        auto* drop = dynamic_cast<DropItemObject*>(
            Spawner().SpawnDropItem(kind, {at.x, at.y, 0.0f}, [kind, coins](TransformObject& item) {
                if (auto* object = dynamic_cast<DropItemObject*>(&item))
                    object->Initialize(kind, coins);
            }));
        if (drop != nullptr)
            drop->SetDroped(0, at, true);
        return drop;
    }

    static engine::Vector2 PlacementAt(Placement::Code code) {
        return WorldManager::Instance()->GetPlacementPosition(static_cast<int>(code));
    }
};

TEST_F(MovingStaffTest, TheCollectorLooksForPaymentsEverySecondAndCollectsOne) {
    auto* collector = HireAtWork<CollectionStaff>(StaffCode::PaymentCollection);
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->CurrentState(), StaffState::FindTarget);
    EXPECT_TRUE(collector->IsWorkable());
    const engine::Vector2 home = collector->Point();
    // Three seconds take in several searches, so standing still at the same point shows that an
    // empty search does not start a walk.
    Seconds(3.0);
    EXPECT_EQ(collector->CurrentState(), StaffState::FindTarget) << "with nothing to collect it stands and looks again";
    EXPECT_EQ(collector->Point(), home);

    const engine::Vector2 spot{home.x - 1.0f, home.y + 1.0f};
    DropItemObject* payment = LayDrop(DropItem::Kind::Payment, spot);
    ASSERT_NE(payment, nullptr);
    const int paymentID = payment->InstanceID();
    // The limit is one search interval and a few frames, which is enough wherever in its interval
    // the collector is when the payment appears.
    EXPECT_TRUE(RunUntil([&] { return collector->CurrentState() == StaffState::MoveToTarget; }, 1.05))
        << "the next search comes within a second";
    EXPECT_EQ(collector->MoveParams().nextStateAfterMove, StaffState::Work);
    EXPECT_EQ(collector->TargetInstanceID(), paymentID);
    // With a target taken it is no longer free for other work, although it is still walking.
    EXPECT_FALSE(collector->IsWorkable());

    ASSERT_TRUE(RunUntil([&] { return collector->CurrentState() == StaffState::Work; }, 10.0));
    // The payment goes after the grade's action time (5 s), and the collector looks again.
    ASSERT_TRUE(RunUntil([&] { return !payment->IsTouchableState(); }, 5.5)) << "collected after its action time";
    EXPECT_TRUE(RunUntil([&] { return collector->CurrentState() == StaffState::FindTarget; }, 1.5));
}

TEST_F(MovingStaffTest, TheCleanerWandersWithoutGarbageCleansItUpAndGoesHomeOnBreak) {
    auto* cleaner = HireAtWork<CleaningStaff>(StaffCode::Cleaning);
    ASSERT_NE(cleaner, nullptr);
    // Unlike the collector, which stands and waits, the cleaner fills an empty search with a walk
    // to one of its own placements. The walk leads to Idle and not to Work, since nothing is to be
    // done there.
    EXPECT_EQ(cleaner->CurrentState(), StaffState::MoveToTarget) << "no garbage: a wander at once";
    EXPECT_EQ(cleaner->MoveParams().nextStateAfterMove, StaffState::Idle);
    std::vector<engine::Vector2> wanderPoints;
    for (const Placement::Code code : cleaner->moveAroundPlacements)
        wanderPoints.push_back(PlacementAt(code));
    // Which of the placements is taken is left open, so the target has to be any one of them.
    EXPECT_NE(std::find(wanderPoints.begin(), wanderPoints.end(), cleaner->MoveParams().targetPosition),
              wanderPoints.end());

    // On break it rests where the wander ended.
    cleaner->SetBreakTime(true);
    // The break was set during the walk, which is not cut short: the cleaner still arrives and
    // turns idle, and two more seconds start no new wander.
    ASSERT_TRUE(RunUntil([&] { return cleaner->CurrentState() == StaffState::Idle; }, 20.0));
    Seconds(2.0);
    EXPECT_EQ(cleaner->CurrentState(), StaffState::Idle);

    const engine::Vector2 spot = PlacementAt(Placement::Code::FSSaleStand5_Drop);
    // The garbage is laid while the cleaner is on break, so it is already there at the first
    // search after the break and has to win over another wander.
    DropItemObject* garbage = LayDrop(DropItem::Kind::Garbage, spot);
    ASSERT_NE(garbage, nullptr);
    // Kept because the object is looked up again after the cleaning, when the spawner should no
    // longer know this number.
    const int garbageID = garbage->InstanceID();
    cleaner->SetBreakTime(false);
    ASSERT_TRUE(RunUntil([&] { return cleaner->CurrentState() == StaffState::MoveToTarget; }, 1.1));
    EXPECT_EQ(cleaner->MoveParams().targetPosition, spot);
    EXPECT_EQ(cleaner->MoveParams().nextStateAfterMove, StaffState::Work);
    EXPECT_EQ(cleaner->TargetInstanceID(), garbageID);

    // Its break begins while it works: it finishes the clean-up, then walks home.
    ASSERT_TRUE(RunUntil([&] { return cleaner->CurrentState() == StaffState::Work; }, 20.0));
    cleaner->SetBreakTime(true);
    ASSERT_TRUE(RunUntil([&] { return cleaner->CurrentState() != StaffState::Work; }, 7.0));
    EXPECT_EQ(Spawner().GetDropItem(DropItem::Kind::Garbage, garbageID), nullptr) << "the garbage is cleaned away";
    // The break set during the work takes effect when the work ends: the next walk leads to the
    // spawn placement, and Idle follows there.
    EXPECT_EQ(cleaner->CurrentState(), StaffState::MoveToTarget);
    EXPECT_EQ(cleaner->MoveParams().targetPosition, PlacementAt(Placement::Code::CleaningStaff_Spawn));
    EXPECT_EQ(cleaner->MoveParams().nextStateAfterMove, StaffState::Idle);
}

TEST_F(MovingStaffTest, TheGuardChasesTheDisrupterFirstAndPushesItUntilItGivesUp) {
    const engine::Vector2 guardHome = PlacementAt(Placement::Code::SecurityStaff_Spawn);
    // Both visitors stand registered before the guard is hired, so its first search can choose
    // between them.
    FakeBadVisitor* thief = SpawnBadVisitor(Visitor::Kind::Thief, {guardHome.x - 3.0f, guardHome.y + 2.0f});
    FakeBadVisitor* disrupter = SpawnBadVisitor(Visitor::Kind::Disrupter, {guardHome.x, guardHome.y + 3.0f});
    ASSERT_NE(thief, nullptr);
    ASSERT_NE(disrupter, nullptr);

    auto* guard = HireAtWork<SecurityStaff>(StaffCode::Security);
    ASSERT_NE(guard, nullptr);
    // The guard's target holds an instance number in its second part. Going through the visitor's
    // interface to the fake proves that the very object of this test is chased.
    EXPECT_EQ(IBadVisitor::Of(Spawner().GetVisitor(guard->GetTargetVisitor().second)), disrupter);
    ASSERT_EQ(guard->CurrentState(), StaffState::MoveToTarget);
    // Standing exactly at the visitor's x, the guard goes to its left; a little below it, at full chasing speed.
    EXPECT_EQ(guard->MoveParams().targetPosition, (engine::Vector2{guardHome.x - 0.5f, guardHome.y + 3.0f - 0.05f}));
    EXPECT_FLOAT_EQ(guard->MoveParams().additionalSpeedScale, 1.0f);
    EXPECT_TRUE(guard->balloon->gameObject().activeSelf()) << "the alarm shows while it chases";
    EXPECT_EQ(guard->balloon->ButtonImage()->sprite(), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Alarm));

    ASSERT_TRUE(RunUntil([&] { return !disrupter->active; }, 20.0));
    // The fake gives up at its third push by default, so three means that the guard went on to the
    // end and then stopped.
    EXPECT_EQ(disrupter->pushes, 3);
    EXPECT_EQ(thief->pushes, 0);
    ASSERT_TRUE(RunUntil([&] { return guard->CurrentState() == StaffState::FindTarget; }, 2.0));
    EXPECT_FALSE(guard->balloon->gameObject().activeSelf());
    // The disrupter stays registered but is no longer active: the guard waits for it rather than turning on the
    // thief.
    Seconds(2.0);
    EXPECT_EQ(guard->CurrentState(), StaffState::FindTarget);
    EXPECT_EQ(thief->pushes, 0);
}

TEST_F(MovingStaffTest, TheGuardWaitsForTheDisrupterAtItsSpotAndPushesItOutOfTheShop) {
    // The line stays empty here: the disrupter would otherwise leave on its own before the guard is done.
    auto row =
        std::dynamic_pointer_cast<DisrupterTableUnit>(Data().Tables()->Visitor().GetUnit(Visitor::Kind::Disrupter));
    ASSERT_NE(row, nullptr);
    // The row is shared table data, so it has to be changed before the disrupter is spawned from
    // it. The long interval leaves the guard's pushes as the way out within the time this test
    // runs.
    row->exitCheckInterval = 1000;
    std::vector<int> kicked;
    engine::Subscription kicks(QuestManager::OnKickOutVisitor, [&kicked](int id) { kicked.push_back(id); });

    auto* guard = HireAtWork<SecurityStaff>(StaffCode::Security);
    ASSERT_NE(guard, nullptr);
    // The guard is already at work when the visitor is called, so here it has to notice a target
    // that appears later.
    VisitorManager::Instance()->SpawnSpecificVisitor(Visitor::Kind::Disrupter);
    ASSERT_TRUE(RunUntil(
        [&] { return VisitorManager::Instance()->GetSpecificVisitor(Visitor::Kind::Disrupter).has_value(); }, 5.0));
    // The instance number is kept so that the test can ask the spawner about the visitor after it
    // has left.
    const int instanceID = VisitorManager::Instance()->GetSpecificVisitor(Visitor::Kind::Disrupter)->instanceID;
    auto* disrupter = dynamic_cast<Disrupter*>(Spawner().GetVisitor(instanceID));
    ASSERT_NE(disrupter, nullptr);
    EXPECT_EQ(disrupter->CurrentState(), Disrupter::State::MoveToTarget);
    // Being registered is not enough to be chased: the visitor also has to report itself active,
    // which it does not while walking in.
    EXPECT_FALSE(disrupter->IsOnActiveState()) << "no chase while it walks in";

    ASSERT_TRUE(RunUntil([&] { return disrupter->CurrentState() == Disrupter::State::Business; }, 30.0));
    ASSERT_TRUE(RunUntil([&] { return disrupter->CurrentState() != Disrupter::State::Business; }, 60.0));
    EXPECT_EQ(disrupter->TouchCount(), row->exitTouchCount) << "turned out by the guard's pushes";
    // The event carries the id of the table row, not the instance number, and comes once for the
    // whole series of pushes.
    EXPECT_EQ(kicked, std::vector<int>{row->id});
    ASSERT_TRUE(RunUntil([&] { return !Spawner().ExistVisitor(instanceID); }, 60.0)) << "it leaves the world";
    ASSERT_TRUE(RunUntil([&] { return guard->CurrentState() != StaffState::Work; }, 5.0));
    EXPECT_EQ(disrupter->TouchCount(), row->exitTouchCount) << "no push after it gave up";
    EXPECT_EQ(kicked.size(), 1u);
}

TEST_F(MovingStaffTest, TheChaseStopsOnTheSideTheGuardComesFromAtItsGradesSpeed) {
    // Each grade is changed, so the test does not depend on the grade the guard is hired at.
    for (Staff::Grade& grade : Row(StaffCode::Security)->grades)
        for (Staff::Parameter& parameter : grade.parameters)
            if (parameter.code == Staff::Parameter::Code::ChasingSpeedScale)
                parameter.value = 50;
    const engine::Vector2 guardHome = PlacementAt(Placement::Code::SecurityStaff_Spawn);
    ASSERT_NE(SpawnBadVisitor(Visitor::Kind::Thief, {guardHome.x - 2.0f, guardHome.y + 1.0f}), nullptr);
    auto* guard = HireAtWork<SecurityStaff>(StaffCode::Security);
    ASSERT_NE(guard, nullptr);
    ASSERT_EQ(guard->CurrentState(), StaffState::MoveToTarget);
    // The guard comes from the right, so it stops half a unit to the right of the thief: -2 + 0.5
    // = -1.5. In height it stands 0.05 below: 1 - 0.05 = 0.95.
    EXPECT_EQ(guard->MoveParams().targetPosition, (engine::Vector2{guardHome.x - 1.5f, guardHome.y + 0.95f}));
    // The parameter is a percentage, so 50 becomes a scale of 0.5.
    EXPECT_FLOAT_EQ(guard->MoveParams().additionalSpeedScale, 0.5f);
}

TEST_F(MovingStaffTest, ADeliveryBackBeforeItsTimeKeepsTryingAndThenWaitsForItsReward) {
    auto* courier = HireAtWork<DeliveryStaff>(StaffCode::FA_Delivery1);
    ASSERT_NE(courier, nullptr);
    ASSERT_EQ(courier->CurrentState(), StaffState::FindTarget);
    EXPECT_TRUE(courier->IsWorkable());
    EXPECT_EQ(courier->balloon->ButtonImage()->sprite(), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Waiting));

    DeliveryOrderStorage& orders = Data().Storages()->DeliveryOrder();
    const auto* list = orders.GetOrders(DeliveryOrder::Category::Bouquet);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->empty());
    const int orderID = list->front().orderID;
    // The manager finds the courier by itself: the test names the order alone, and the one hired
    // courier ends up holding it.
    ASSERT_TRUE(DeliveryManager::Instance()->TryStartDelivery(DeliveryOrder::Category::Bouquet, orderID));
    EXPECT_EQ(courier->currentOrderId, orderID);
    EXPECT_EQ(courier->CurrentState(), StaffState::MoveToTarget);
    EXPECT_FALSE(courier->balloon->gameObject().activeSelf());

    // Its countdown ends before the order's time has passed on the game clock: 3 s are still missing.
    const int requiredTime =
        Data().Tables()->DeliveryOrder().GetUnit(DeliveryOrder::Category::Bouquet, orderID)->requiredTime;
    // Moving the start back leaves 20 s to go: a start of now - required + 20 plus the required
    // time ends at now + 20.
    ASSERT_TRUE(orders.SetStartDeliveryState(DeliveryOrder::Category::Bouquet, orderID, courier->StaffID(),
                                             Now() - requiredTime + 20));
    // Sends the courier off again under the new start time, as its walk so far was begun with the
    // old one.
    courier->MoveToTarget(false, orderID);
    ASSERT_TRUE(RunUntil([&] { return courier->CurrentState() == StaffState::FindTarget; }, 20.0));
    // Coming back does not finish the order by itself. Until the order's own time is up it stays
    // on delivery and the courier stays taken.
    EXPECT_EQ(orders.GetOrder(DeliveryOrder::Category::Bouquet, orderID)->state, DeliveryOrder::State::OnDelivery);
    EXPECT_FALSE(courier->IsWorkable());
    // The limit is the 20 s the order had left at most plus one second for the last retry.
    ASSERT_TRUE(RunUntil(
        [&] {
            return orders.GetOrder(DeliveryOrder::Category::Bouquet, orderID)->state ==
                   DeliveryOrder::State::Rewardable;
        },
        21.0))
        << "it retries every second";
    // Gives the balloon a few frames to follow the change of the order's state.
    Seconds(0.1);
    EXPECT_EQ(courier->balloon->ButtonImage()->sprite(), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Satisfied));
    EXPECT_FALSE(courier->IsWorkable()) << "resting until the reward is taken";

    // The player takes the reward: the popup frees the member and resets its balloon.
    ASSERT_TRUE(DeliveryManager::Instance()->TakeDeliveryRewards(DeliveryOrder::Category::Bouquet, orderID));
    // Taking the rewards through the manager leaves the courier as it is, so the test does by hand
    // what the popup does after it.
    courier->SetWorkable(true);
    courier->SetBalloon();
    EXPECT_TRUE(courier->IsWorkable());
    EXPECT_EQ(courier->balloon->ButtonImage()->sprite(), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Waiting));
}

TEST_F(MovingStaffTest, GarbageThePlayerTakesDuringTheCleanersWaitIsNotReleasedAgain) {
    auto* cleaner = HireAtWork<CleaningStaff>(StaffCode::Cleaning);
    ASSERT_NE(cleaner, nullptr);
    const engine::Vector2 spot = PlacementAt(Placement::Code::FSSaleStand5_Drop);
    DropItemObject* garbage = LayDrop(DropItem::Kind::Garbage, spot);
    ASSERT_NE(garbage, nullptr);
    // With its record, as a garbage item lies on the field.
    garbage->SetDroped(Data().Storages()->World().AddDroppedItem({spot.x, spot.y, 0.0f}, DropItem::Kind::Garbage,
                                                                 garbage->ManagedItem(), Now()),
                       spot, true);
    ASSERT_TRUE(RunUntil([&] { return cleaner->CurrentState() == StaffState::Work; }, 30.0));
    // Two frames let the work step begin its wait, so the tap falls into the wait and not before
    // it.
    engine::Runtime::RunFrames(2);
    const double actionTime = cleaner->GetParameterValue(Staff::Parameter::Code::ActionTime);
    // The wait further down lasts one second less than the action time, so a time of one second or
    // less would leave nothing to wait for.
    ASSERT_GT(actionTime, 1.0);
    // Cleared so that the search at the end sees messages from after the tap alone.
    logLines.clear();

    // The player taps it while the cleaner works on it: it turns into its payment on the spot.
    garbage->OnInputTap({});
    engine::Runtime::RunFrames(1);
    EXPECT_FALSE(garbage->IsTouchableState());
    // The tap has already made the one payment this garbage is worth. The number is compared again
    // after the cleaner's wait, where a second payment would mean that the same garbage was
    // released twice.
    const std::size_t payments = Spawner().GetDropItems(DropItem::Kind::Payment)->size();
    EXPECT_EQ(payments, 1u);

    // Stops about one second short of the end, so a cleaner that gives up as soon as its garbage
    // is gone would be caught.
    Seconds(actionTime - 1.0);
    EXPECT_EQ(cleaner->CurrentState(), StaffState::Work) << "it finishes its wait";
    ASSERT_TRUE(RunUntil([&] { return cleaner->CurrentState() != StaffState::Work; }, 1.5));
    EXPECT_EQ(Spawner().GetDropItems(DropItem::Kind::Payment)->size(), payments) << "nothing more was released";
    // The message says that the target is not valid; the cleaner must not take the garbage lost
    // during its wait for a failed job.
    EXPECT_FALSE(Logged("타겟이 유효하지 않음")) << "the work counts as done";
    EXPECT_NE(cleaner->MoveParams().targetPosition, PlacementAt(Placement::Code::CleaningStaff_Spawn))
        << "not on break: it does not go home";
}

// The guard's pushes come every action time w, the first after w / 2; a visitor exactly 1.0 away is near, one a
// little farther ends the work at once.
TEST_F(MovingStaffTest, TheGuardPushesEveryActionTimeWhileTheVisitorStandsWithinOneUnit) {
    // `distance` is measured along x from the guard, `holdsOut` goes to the fake, and `pushes` is
    // the number expected before the guard stops working.
    struct Case {
        float distance;
        int holdsOut;
        int pushes;
    };
    // At exactly 1.0 all three pushes come, and at 0.5 a visitor that gives up at once takes one.
    // At 1.01 the visitor would hold out for three but gets none, because the reach is checked
    // before the first push.
    const Case cases[] = {{1.0f, 3, 3}, {0.5f, 1, 1}, {1.01f, 3, 0}};
    // The shipped guard grades carry no action time; these give it one of 2 s.
    constexpr int kActionTime = 2;
    // The parameter is added to each grade before the guard is hired in the first round, so it
    // holds at whatever grade the guard starts.
    for (Staff::Grade& grade : Row(StaffCode::Security)->grades)
        grade.parameters.push_back({Staff::Parameter::Code::ActionTime, kActionTime});
    const engine::Vector2 guardHome = PlacementAt(Placement::Code::SecurityStaff_Spawn);
    SecurityStaff* guard = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        // Spawned for another area so that the row's own visitor does not walk off and change the
        // distance set below.
        FakeBadVisitor* visitor = SpawnBadVisitor(Visitor::Kind::Disrupter, {guardHome.x - 2.0f, guardHome.y + 1.0f},
                                                  Managed::AreaCode::Aquarium);
        ASSERT_NE(visitor, nullptr);
        visitor->holdsOut = c.holdsOut;
        // One guard serves all the cases. It is hired after the first visitor stands, and later
        // rounds rely on it being back in its search.
        if (guard == nullptr)
            guard = HireAtWork<SecurityStaff>(StaffCode::Security);
        ASSERT_NE(guard, nullptr);
        ASSERT_TRUE(RunUntil([&] { return guard->CurrentState() == StaffState::Work; }, 20.0));
        // The work step runs in the next frame: the guard on a whole point, the visitor at the distance.
        const engine::Vector2 at{std::round(guard->Point().x), std::round(guard->Point().y)};
        guard->SetPosition(at);
        auto* body = dynamic_cast<TransformObject*>(
            Spawner().GetVisitor(VisitorManager::Instance()->GetSpecificVisitor(Visitor::Kind::Disrupter)->instanceID));
        ASSERT_NE(body, nullptr);
        body->SetPosition({at.x + c.distance, at.y});
        const double w = guard->GetParameterValue(Staff::Parameter::Code::ActionTime);
        ASSERT_EQ(w, kActionTime);

        // Taken before the next frame runs, so it marks the beginning of the first wait.
        const double start = engine::Time::TimeSeconds();
        std::vector<double> pushedAt;
        int seen = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Pushes are noted before the state is looked at, because the last push and the
                // end of the work can fall into the same frame and that push would otherwise be
                // missed.
                if (visitor->pushes > seen) {
                    seen = visitor->pushes;
                    pushedAt.push_back(engine::Time::TimeSeconds() - start);
                }
                return guard->CurrentState() != StaffState::Work;
            },
            4.0 * w));
        const double ended = engine::Time::TimeSeconds() - start;
        ASSERT_EQ(static_cast<int>(pushedAt.size()), c.pushes);
        // Every wait ends in the frame after its time is up, so each may come a frame or two late.
        for (int i = 0; i < c.pushes; ++i) {
            // Gaps are compared instead of total times, so the frames by which each wait is late
            // do not add up over the pushes.
            const double since = i == 0 ? 0.0 : pushedAt[static_cast<std::size_t>(i - 1)];
            EXPECT_NEAR(pushedAt[static_cast<std::size_t>(i)] - since, i == 0 ? 0.5 * w : w, 0.1) << "push " << i + 1;
        }
        // It is done right after the push that turned the visitor out, or at once when it stood too far.
        EXPECT_NEAR(ended, c.pushes > 0 ? pushedAt.back() : 0.0, 0.05);
        // In the case without a push the visitor is still active and would be chased again. Ending
        // it here lets the guard return to its search.
        visitor->active = false;
        // The next round waits for Work, so the guard has to have left this round's work first, or
        // that wait would be over at once.
        ASSERT_TRUE(RunUntil([&] { return guard->CurrentState() == StaffState::FindTarget; }, 2.0));
    }
}

// A courier that was out on a delivery when the game closed comes back at the flower shop's exit, waiting for its
// timer; one whose delivery has finished rests at its post until the player takes the reward.
TEST_F(MovingStaffTest, ACourierSpawnedAfterARestartTakesUpItsStoredDelivery) {
    struct Case {
        StaffCode code;
        DeliveryOrder::State stored;
    };
    const Case cases[] = {{StaffCode::FA_Delivery1, DeliveryOrder::State::OnDelivery},
                          {StaffCode::FA_Delivery2, DeliveryOrder::State::Rewardable}};
    DeliveryOrderStorage& orders = Data().Storages()->DeliveryOrder();
    const auto* list = orders.GetOrders(DeliveryOrder::Category::Bouquet);
    ASSERT_NE(list, nullptr);
    // Each case takes an order of its own, so the first courier's delivery does not touch the
    // second's.
    ASSERT_GE(list->size(), 2u);
    std::size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const int orderID = (*list)[index++].orderID;
        ASSERT_TRUE(
            orders.SetStartDeliveryState(DeliveryOrder::Category::Bouquet, orderID, Data().GetStaffID(c.code), Now()));
        // The order is started first in both cases, so that it has its courier and start time when
        // it is marked as finished.
        if (c.stored == DeliveryOrder::State::Rewardable)
            orders.SetDeliveryState(DeliveryOrder::Category::Bouquet, orderID, DeliveryOrder::State::Rewardable);

        auto* courier = HireAtWork<DeliveryStaff>(c.code);
        ASSERT_NE(courier, nullptr);
        // A few frames let the target search queued at the spawn come up, so the checks see which
        // of the two states remains.
        engine::Runtime::RunFrames(3);
        if (c.stored == DeliveryOrder::State::OnDelivery) {
            const auto [found, exit] = WorldManager::Instance()->GetGatePosition(
                Managed::AreaCode::FlowerShop, GateContainer::GateType::Exit, false, 0);
            ASSERT_TRUE(found);
            EXPECT_EQ(courier->CurrentState(), StaffState::Work) << "the queued target search gives way";
            EXPECT_EQ(courier->CurrentAreaCode(), Managed::AreaCode::FlowerShop);
            // The courier counts as being away: it stands at the exit, cannot be touched and shows
            // no balloon.
            EXPECT_EQ(courier->Point(), exit);
            ASSERT_NE(courier->touchCollider, nullptr);
            EXPECT_FALSE(courier->touchCollider->enabled());
            EXPECT_FALSE(courier->balloon->gameObject().activeSelf());
        } else {
            EXPECT_EQ(courier->CurrentState(), StaffState::FindTarget);
            // A finished order puts the courier on break instead of making it walk back, and its
            // balloon shows that a reward is ready.
            EXPECT_TRUE(courier->IsBreakTime());
            EXPECT_FALSE(courier->IsWorkable());
            EXPECT_TRUE(courier->balloon->gameObject().activeSelf());
            EXPECT_EQ(courier->balloon->ButtonImage()->sprite(),
                      BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Satisfied));
            // Two seconds are longer than the one-second retry, so a courier that freed itself or
            // changed the order on a later search would show it.
            Seconds(2.0);
            EXPECT_FALSE(courier->IsWorkable()) << "resting until the reward is taken";
            EXPECT_EQ(orders.GetOrder(DeliveryOrder::Category::Bouquet, orderID)->state,
                      DeliveryOrder::State::Rewardable);
        }
    }
}

} // namespace
