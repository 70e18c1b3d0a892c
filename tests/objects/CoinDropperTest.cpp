/*
 * Runs a coin dropper through whole visits in simulated frames and checks what taps, drop points
 * and the exit countdown do to it. The fixture sets out a business spot and two drop points, then
 * fetches the dropper's table row. Tests write their numbers into that row before they spawn,
 * because the dropper works from the same row object. A visit goes from the walk in, through the
 * business spot and a wander between drop points, to the walk out and the return to the pool, and
 * it is the fifth counted tap or the end of the countdown that starts the walk out.
 */
#include "objects/VisitorTestSupport.h"

#include "game/objects/visitor/CoinDropper.h"
#include "game/tables/CoinDropperTableUnit.h"

#include "engine/animation/Animator.h"
#include "engine/log/Format.h"
#include "vantor/Animation/AnimationStateController.h"
#include "vantor/UI/UIGuage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

using std::chrono::duration;
using State = CoinDropper::State;

class CoinDropperTest : public VisitorFieldTest {
protected:
    static constexpr int kBaronJingle = 601015;
    // The three spots lie more than four units apart, so a distance check with a tolerance of 0.01
    // cannot take one for another.
    static constexpr engine::Vector2 kBusiness{-2.0f, -6.0f};
    static constexpr engine::Vector2 kStandDrop{-3.0f, 3.0f};
    static constexpr engine::Vector2 kMiddleDrop{0.0f, -0.5f};

    void SetUp() override {
        VisitorFieldTest::SetUp();
        Place(static_cast<int>(Placement::Code::Disrupter_Business), kBusiness);
        Place(static_cast<int>(Placement::Code::FSSaleStand1_Drop), kStandDrop);
        Place(static_cast<int>(Placement::Code::FSSaleStand5_Drop), kMiddleDrop);
        engine::Runtime::RunFrames(1);
        // The pointer leads to the table's own row, not to a copy, so a changed field reaches
        // droppers spawned afterwards. A row of another class makes the cast give null, and the
        // assert below ends the test there.
        row = std::dynamic_pointer_cast<CoinDropperTableUnit>(app.manager->Tables()->Visitor().GetUnit(kBaronJingle));
        ASSERT_TRUE(row);
    }

    // Steps the engine by 0.05 seconds until the predicate holds and tells whether it did. The
    // default of 60 seconds allows about 1200 frames. The quotient is cut to a whole number, so a
    // limit is exact only to within one step.
    static bool RunUntil(const std::function<bool()>& predicate, double seconds = 60.0) {
        const duration<double> delta(0.05);
        return engine::Runtime::RunUntil(predicate, static_cast<int>(seconds / delta.count()), delta);
    }

    // The shipped coin dropper, wandering between the two drop points the test placed.
    CoinDropper* SpawnDropper() {
        CoinDropper* dropper = SpawnVisitor<CoinDropper>(kBaronJingle, Visitor::CallType::None);
        // Replacing the template's list after the spawn keeps the wander on spots whose positions
        // the tests know. A failed spawn is handed on as null for the test's own assert.
        if (dropper != nullptr)
            dropper->moveAroundPlacements = {Placement::Code::FSSaleStand1_Drop, Placement::Code::FSSaleStand5_Drop};
        return dropper;
    }

    // Collects the items of the payment objects the spawner holds in the scene, not the world's
    // stored records. A handle whose object is gone or has another class makes the cast give null
    // and is skipped.
    std::vector<Managed::Item> Payments() const {
        std::vector<Managed::Item> items;
        for (const auto& [id, handle] : *spawner->GetDropItems(DropItem::Kind::Payment))
            if (auto* drop = dynamic_cast<DropItemObject*>(handle.Get()))
                items.push_back(drop->ManagedItem());
        return items;
    }

    std::shared_ptr<CoinDropperTableUnit> row;
};

// Six taps meet a limit of five. No frame runs between them, so the dropper takes them all while
// still walking in.
TEST_F(CoinDropperTest, EveryCountedTapDropsOnePaymentUntilTheLastSendsItAway) {
    struct Case {
        std::int64_t dropAmount;
        int expectedPayments;
    };
    // With a drop amount of 10 the five counted taps give five payments. With 0 nothing falls, yet
    // the taps still count and still send it away.
    const Case cases[] = {{10, 5}, {0, 0}};
    for (const Case& c : cases) {
        row->exitTouchCount = 5;
        row->dropAmount = c.dropAmount;
        row->workTime = 0.5f;
        // Ten minutes lie far beyond the waits in this test, so the countdown cannot be what sends
        // the dropper out.
        row->exitTime = 600;
        logLines.clear();
        // Nobody collects the coins of the first round, so they still lie there in the second.
        // Counting the difference gives 5 - 0 = 5 and then 5 - 5 = 0.
        const std::size_t before = Payments().size();
        CoinDropper* dropper = SpawnDropper();
        ASSERT_NE(dropper, nullptr);
        ASSERT_TRUE(dropper->IsTouchableState()) << "taps count from the way in";
        engine::Animator* animator = dropper->AnimStateController()->animator.Get();
        ASSERT_NE(animator, nullptr);

        dropper->OnInputTap({});
        EXPECT_TRUE(animator->GetBool("Business")) << "each tap plays the drop animation";
        // Starts at 1 because one tap was already made above: 1 + 5 = 6 taps.
        for (int tap = 1; tap < 6; ++tap)
            dropper->OnInputTap({});
        EXPECT_EQ(dropper->TouchCount(), 5) << "the sixth tap is not counted";
        EXPECT_FALSE(dropper->IsTouchableState());
        EXPECT_FLOAT_EQ(dropper->guage->Fill(), 1.0f) << "the gauge shows every tap";
        // The walk in and the walk out share this state, so it is the lost touchability that shows
        // the dropper is leaving.
        EXPECT_EQ(dropper->CurrentState(), State::MoveToTarget);
        const std::vector<Managed::Item> payments = Payments();
        ASSERT_EQ(payments.size() - before, static_cast<std::size_t>(c.expectedPayments))
            << "dropAmount " << c.dropAmount;
        // In the second round this goes over the coins left from the first, which carry the same
        // item and amount.
        for (const Managed::Item& item : payments)
            EXPECT_EQ(item, Managed::Item(row->dropItem, 10));
        EXPECT_TRUE(Logged(engine::Format("::TryKickOut:  dropAmount={0}", c.dropAmount)));

        // A predicate that never holds turns RunUntil into a plain wait. The wait is a little
        // longer than the workTime of 0.5 set above.
        RunUntil([] { return false; }, 0.6);
        EXPECT_FALSE(animator->GetBool("Business")) << "the animation stops workTime after the tap";
        // The coins fell towards the drop point nearest to where it was tapped, at the shop's entrance.
        RunUntil([] { return false; }, 2.0);
        for (const auto& [id, handle] : *spawner->GetDropItems(DropItem::Kind::Payment))
            EXPECT_LE((handle.Get()->Position() - kStandDrop).Magnitude(), WorldManager::RANDOM_RADIUS + 0.01f);
        // It walks out through the shop's exit and goes back to its pool.
        ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
        // The visitor object stays in its pool after the visit, so the pointer can still be read
        // here.
        EXPECT_EQ(dropper->CurrentState(), State::None);
        EXPECT_EQ(Payments().size() - before, static_cast<std::size_t>(c.expectedPayments))
            << "nothing more fell on the way out";
    }
}

// Without a drop point to aim at, the dropper's own position becomes the centre of the fall.
TEST_F(CoinDropperTest, WithNoDropPointInTheWorldTheCoinsFallWhereItStands) {
    RemoveDropPoints();
    row->exitTime = 600;
    row->dropAmount = 10;
    CoinDropper* dropper = SpawnVisitor<CoinDropper>(kBaronJingle, Visitor::CallType::None);
    ASSERT_NE(dropper, nullptr);
    // It waits at its business spot, well away from the world's origin.
    dropper->moveAroundPlacements.clear();
    // MoveAround begins at the business spot, and with an empty list the dropper stays there, so
    // the tap comes at a known place.
    ASSERT_TRUE(RunUntil([&] { return dropper->CurrentState() == State::MoveAround; }));
    logLines.clear();

    dropper->OnInputTap({});
    // The record exists as soon as the tap is handled and already holds the landing place. The
    // coin object needs the two seconds below to come down.
    ASSERT_EQ(World().Data().droppedItems.size(), 1u);
    const auto& stored = World().Data().droppedItems.front().position;
    EXPECT_LE((engine::Vector2{stored.x, stored.y} - kBusiness).Magnitude(), WorldManager::RANDOM_RADIUS + 0.01f);
    EXPECT_FALSE(Logged("위치를 찾을 수 없음"));
    RunUntil([] { return false; }, 2.0);
    ASSERT_EQ(Payments().size(), 1u);
    for (const auto& [id, handle] : *spawner->GetDropItems(DropItem::Kind::Payment))
        EXPECT_LE((handle.Get()->Position() - kBusiness).Magnitude(), WorldManager::RANDOM_RADIUS + 0.01f);
}

TEST_F(CoinDropperTest, AnUntappedDropperWandersAndLeavesWhenItsTimeIsUp) {
    row->exitTime = 20;
    CoinDropper* dropper = SpawnDropper();
    ASSERT_NE(dropper, nullptr);
    EXPECT_EQ(dropper->CurrentState(), State::MoveToTarget);
    EXPECT_FALSE(dropper->IsExitCountdownRunning()) << "the countdown waits for the first wander";

    // The countdown starts with the first wander, so this is also the moment the dropper stands on
    // its business spot.
    ASSERT_TRUE(RunUntil([&] { return dropper->IsExitCountdownRunning(); }));
    EXPECT_LT((dropper->Position() - kBusiness).Magnitude(), 0.01f) << "it first went to its business spot";
    // The wander takes it to one of its two drop points, in the flower shop, and on to the next.
    const auto atDropPoint = [&] {
        return (dropper->Position() - kStandDrop).Magnitude() < 0.01f ||
               (dropper->Position() - kMiddleDrop).Magnitude() < 0.01f;
    };
    // The limit of 19 seconds stays under the exitTime of 20, so the drop point must be reached
    // before the countdown ends.
    ASSERT_TRUE(RunUntil(atDropPoint, 19.0));
    EXPECT_EQ(dropper->CurrentAreaCode(), Managed::AreaCode::FlowerShop);
    EXPECT_EQ(dropper->CurrentState(), State::MoveToTarget) << "it walks on at once";
    EXPECT_TRUE(dropper->IsTouchableState());

    // Twenty seconds after its first wander it turns to the exit and can no longer be tapped.
    ASSERT_TRUE(RunUntil([&] { return !dropper->IsTouchableState(); }, 20.0));
    EXPECT_EQ(dropper->CurrentState(), State::MoveToTarget);
    EXPECT_FALSE(dropper->IsExitCountdownRunning());
    // A tap on a leaving dropper is neither counted nor paid for.
    dropper->OnInputTap({});
    EXPECT_EQ(dropper->TouchCount(), 0);
    EXPECT_TRUE(Payments().empty());
    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
}

TEST_F(CoinDropperTest, WithNowhereToWanderItWaitsAtItsSpotForTheCountdown) {
    row->exitTime = 3;
    CoinDropper* dropper = SpawnVisitor<CoinDropper>(kBaronJingle, Visitor::CallType::None);
    ASSERT_NE(dropper, nullptr);
    // The spawn fills the list from the template, so it has to be emptied afterwards and before
    // the dropper arrives.
    dropper->moveAroundPlacements.clear();
    ASSERT_TRUE(RunUntil([&] { return dropper->CurrentState() == State::MoveAround; }));
    EXPECT_TRUE(Logged("MoveAround_Enter: 갈데가 없시유ㅠㅠㅠ - moveAroundPlacements.Count(0)"));
    EXPECT_TRUE(dropper->IsTouchableState());
    // With no target the dropper stays in MoveAround until the countdown of 3 seconds ends. The
    // limit of 4 leaves one second to spare.
    ASSERT_TRUE(RunUntil([&] { return dropper->CurrentState() != State::MoveAround; }, 4.0));
    EXPECT_FALSE(dropper->IsTouchableState());
    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
}

TEST_F(CoinDropperTest, TheShippedTemplateGivesItsGaugeAndWanderPointsAndOnlyTheFlowerShopServes) {
    CoinDropper* dropper = SpawnVisitor<CoinDropper>(kBaronJingle, Visitor::CallType::None);
    ASSERT_NE(dropper, nullptr);
    EXPECT_NE(dropper->guage.Get(), nullptr);
    EXPECT_FLOAT_EQ(dropper->guage->LastMaxValue(), static_cast<float>(row->exitTouchCount));
    EXPECT_FLOAT_EQ(dropper->guage->Fill(), 0.0f);
    EXPECT_FALSE(dropper->moveAroundPlacements.empty());
    dropper->End();

    CoinDropper* astray = SpawnVisitor<CoinDropper>(kBaronJingle, Visitor::CallType::None, Managed::AreaCode::Aquarium);
    // A spawn in the wrong area still hands out an object. The error shows in the log and in the
    // state, which is None after a few frames.
    ASSERT_NE(astray, nullptr);
    EXPECT_TRUE(Logged("::Spawn: Wrong Area("));
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(astray->CurrentState(), State::None);
}

} // namespace
