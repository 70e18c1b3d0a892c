/*
 * Plays out two troublesome visitors, one that blocks the entrance line and one that steals
 * payments, and checks how they leave by themselves or are turned out by kicks. Both walk first to
 * the same spot; the blocker works there, the thief goes on from payment to payment. A walk whose
 * next state is ExitWorld is the sign of leaving. The fixture places that spot and a drop point,
 * and records the kick-out events. Thefts are checked in the stored drops as well as in the
 * thief's own total, so the two cannot drift apart unnoticed.
 */
#include "objects/VisitorTestSupport.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/IBadVisitor.h"
#include "game/objects/visitor/Disrupter.h"
#include "game/objects/visitor/Thief.h"
#include "game/scenes/QuestManager.h"
#include "game/tables/DisrupterTableUnit.h"
#include "game/tables/ThiefTableUnit.h"
#include "vantor/UI/UIGuage.h"

#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using std::chrono::duration;

// Somebody standing in the entrance line.
struct WaitingHolder : IHolder {
    int HolderID() const override { return 42; }
};

// The visitor field with the disrupter's spot and one facility drop point, and the kicks the quests hear of.
class BadVisitorTest : public VisitorFieldTest {
protected:
    static constexpr int kChattyRocco = 601011;
    static constexpr int kSneakyNico = 601012;
    static constexpr engine::Vector2 kBusinessSpot{-2.0f, -1.0f};
    static constexpr engine::Vector2 kDropPoint{3.0f, -3.0f};

    void SetUp() override {
        VisitorFieldTest::SetUp();
        Place(static_cast<int>(Placement::Code::Disrupter_Business), kBusinessSpot);
        Place(static_cast<int>(Placement::Code::DropPlacement_Start), kDropPoint);
        engine::Runtime::RunFrames(1);
        _kicks = engine::Subscription(QuestManager::OnKickOutVisitor, [this](int id) { kicked.push_back(id); });
    }

    // Runs frames of 50 ms until the predicate holds; false after `seconds` of game time.
    static bool RunUntil(const std::function<bool()>& predicate, double seconds = 60.0) {
        const duration<double> delta(0.05);
        return engine::Runtime::RunUntil(predicate, static_cast<int>(seconds / delta.count()), delta);
    }
    static void RunFor(double seconds) {
        const duration<double> delta(0.05);
        engine::Runtime::RunFrames(static_cast<int>(seconds / delta.count()), delta);
    }

    template <class TRow> TRow& Row(int visitorID) {
        // Hands out the table's own row, not a copy, so a test that writes to it changes what
        // visitors spawned afterwards read. TRow must be the row's real type, since a failed cast
        // would be dereferenced as null, and the reference holds for as long as the table keeps
        // the row.
        return *std::dynamic_pointer_cast<TRow>(app.manager->Tables()->Visitor().GetUnit(visitorID));
    }

    // The stored field drops carrying that item, by amount.
    std::vector<std::int64_t> StoredAmounts(const Managed::Item& item) {
        // The amount in the given item is ignored, so Coin(1) asks for every stored coin payment.
        // Sorting makes the expected lists independent of the order in which drops were stored.
        std::vector<std::int64_t> amounts;
        for (const auto& drop : World().Data().droppedItems)
            if (drop.kind == DropItem::Kind::Payment && drop.item.code == item.code && drop.item.id == item.id)
                amounts.push_back(drop.item.amount);
        std::sort(amounts.begin(), amounts.end());
        return amounts;
    }

    // Takes every payment off the field, records and all, with nobody gaining it.
    void ClearPayments() {
        // The payments are collected first because releasing them may change the map being walked.
        std::vector<DropItemObject*> payments;
        for (const auto& [instanceID, handle] : *spawner->GetDropItems(DropItem::Kind::Payment))
            if (auto* payment = dynamic_cast<DropItemObject*>(handle.Get()))
                payments.push_back(payment);
        for (DropItemObject* payment : payments)
            payment->Release(true);
        engine::Runtime::RunFrames(1);
    }

    // Leaving needs both halves: the exit as target and ExitWorld as the state to follow, which
    // the caller compares because each visitor type has its own State.
    static bool WalksOut(const engine::Vector2& target, bool exits) { return exits && target == kExit; }

    std::vector<int> kicked;

private:
    // Declared after kicked and so destroyed before the vector its callback writes to.
    engine::Subscription _kicks;
};

TEST_F(BadVisitorTest, TheDisrupterBlocksTheLineWhileAnybodyWaitsAndLeavesOneCheckAfterItEmpties) {
    WaitingHolder waiting;
    line->Enter(&waiting);
    auto* disrupter = SpawnVisitor<Disrupter>(kChattyRocco);
    ASSERT_NE(disrupter, nullptr);
    EXPECT_EQ(IBadVisitor::Of(disrupter), disrupter);
    EXPECT_EQ(disrupter->CurrentState(), Disrupter::State::MoveToTarget);
    EXPECT_EQ(disrupter->MoveParams().targetPosition, kBusinessSpot);
    EXPECT_FALSE(disrupter->IsOnActiveState()) << "on its way in the guard leaves it alone";
    EXPECT_TRUE(disrupter->IsTouchableState()) << "the player may tap it on its way in";

    ASSERT_TRUE(RunUntil([&] { return disrupter->CurrentState() == Disrupter::State::Business; }));
    EXPECT_TRUE(disrupter->IsOnActiveState());
    EXPECT_TRUE(line->IsInterrupted());
    EXPECT_TRUE(disrupter->Balloon()->gameObject().activeSelf());

    // Checks every 10 s: it stays through several while somebody waits.
    const int interval = Row<DisrupterTableUnit>(kChattyRocco).exitCheckInterval;
    ASSERT_EQ(interval, 10);
    // 35 s takes in the checks at 10, 20 and 30 s and stops midway before the one at 40 s.
    RunFor(3.5 * interval);
    EXPECT_EQ(disrupter->CurrentState(), Disrupter::State::Business);
    EXPECT_TRUE(line->IsInterrupted());

    // The line empties halfway between two checks: the next check sends it out.
    line->Leave(&waiting);
    // Now at 39 s, one second short of the check at 40 s: an empty line alone does not send it
    // out.
    RunFor(0.4 * interval);
    EXPECT_EQ(disrupter->CurrentState(), Disrupter::State::Business);
    // The 2 s allowed reach to 41 s, which takes in that check with a second to spare.
    ASSERT_TRUE(RunUntil([&] { return disrupter->CurrentState() != Disrupter::State::Business; }, 0.2 * interval));
    EXPECT_FALSE(line->IsInterrupted());
    EXPECT_FALSE(disrupter->Balloon()->gameObject().activeSelf());
    EXPECT_TRUE(WalksOut(disrupter->MoveParams().targetPosition,
                         disrupter->MoveParams().nextStateAfterMove == Disrupter::State::ExitWorld));
    EXPECT_TRUE(kicked.empty()) << "leaving on its own is no kick";
    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    EXPECT_EQ(disrupter->CurrentState(), Disrupter::State::None);
}

TEST_F(BadVisitorTest, ADisrupterArrivingAtAnEmptyLineLeavesOneIntervalLater) {
    auto* disrupter = SpawnVisitor<Disrupter>(kChattyRocco);
    ASSERT_NE(disrupter, nullptr);
    ASSERT_TRUE(RunUntil([&] { return disrupter->CurrentState() == Disrupter::State::Business; }));
    const int interval = Row<DisrupterTableUnit>(kChattyRocco).exitCheckInterval;
    // 9.8 s is just short of the first check, and the 0.4 s allowed below end at 10.2 s. An empty
    // line on arrival gives no early exit, because it is looked at once per interval.
    RunFor(interval - 0.2);
    EXPECT_EQ(disrupter->CurrentState(), Disrupter::State::Business);
    EXPECT_TRUE(RunUntil([&] { return disrupter->CurrentState() != Disrupter::State::Business; }, 0.4));
    EXPECT_FALSE(line->IsInterrupted());
}

TEST_F(BadVisitorTest, EveryKickFillsTheGaugeAndOnlyTheLastTurnsTheDisrupterOutOnce) {
    WaitingHolder waiting;
    line->Enter(&waiting);
    auto* disrupter = SpawnVisitor<Disrupter>(kChattyRocco);
    ASSERT_NE(disrupter, nullptr);
    ASSERT_TRUE(RunUntil([&] { return disrupter->CurrentState() == Disrupter::State::Business; }));
    const int exitTouchCount = Row<DisrupterTableUnit>(kChattyRocco).exitTouchCount;
    ASSERT_EQ(exitTouchCount, 5);

    // Taps and the guard's pushes count alike.
    for (int kick = 1; kick < exitTouchCount; ++kick) {
        // Kicks 1 and 3 come from TryKickOut, 2 and 4 from taps, and both raise the one count.
        // TryKickOut returns false as long as the visitor stays.
        if (kick % 2 == 0)
            disrupter->OnInputTap({});
        else
            EXPECT_FALSE(disrupter->TryKickOut());
        EXPECT_EQ(disrupter->TouchCount(), kick);
        EXPECT_FLOAT_EQ(disrupter->guage->LastValue(), static_cast<float>(kick));
        EXPECT_FLOAT_EQ(disrupter->guage->LastMaxValue(), static_cast<float>(exitTouchCount));
        EXPECT_EQ(disrupter->CurrentState(), Disrupter::State::Business);
    }
    EXPECT_TRUE(kicked.empty());
    EXPECT_TRUE(line->IsInterrupted());

    // The fifth kick reports the event, opens the line and starts the walk out within the call; no
    // frame runs before the checks below.
    EXPECT_TRUE(disrupter->TryKickOut()) << "the last kick turns it out";
    EXPECT_EQ(kicked, std::vector<int>{kChattyRocco});
    EXPECT_FALSE(line->IsInterrupted()) << "the line is open again while somebody still waits";
    EXPECT_FALSE(disrupter->IsTouchableState());
    EXPECT_FALSE(disrupter->IsOnActiveState());
    EXPECT_EQ(disrupter->CurrentState(), Disrupter::State::MoveToTarget);
    EXPECT_TRUE(WalksOut(disrupter->MoveParams().targetPosition,
                         disrupter->MoveParams().nextStateAfterMove == Disrupter::State::ExitWorld));

    // Further kicks by either way leave the count at 5 and raise no second event, so a quest
    // cannot count one visitor twice.
    EXPECT_FALSE(disrupter->TryKickOut());
    disrupter->OnInputTap({});
    EXPECT_EQ(disrupter->TouchCount(), exitTouchCount) << "kicks after the last are ignored";
    EXPECT_EQ(kicked.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
}

TEST_F(BadVisitorTest, TheLastKickOnTheWayInStopsTheWalkAndSendsTheDisrupterOut) {
    auto* disrupter = SpawnVisitor<Disrupter>(kChattyRocco);
    ASSERT_NE(disrupter, nullptr);
    RunFor(1.0);
    ASSERT_EQ(disrupter->CurrentState(), Disrupter::State::MoveToTarget);
    for (int kick = 1; kick < Row<DisrupterTableUnit>(kChattyRocco).exitTouchCount; ++kick)
        disrupter->OnInputTap({});
    EXPECT_TRUE(disrupter->TryKickOut());
    EXPECT_EQ(kicked, std::vector<int>{kChattyRocco});
    EXPECT_TRUE(WalksOut(disrupter->MoveParams().targetPosition,
                         disrupter->MoveParams().nextStateAfterMove == Disrupter::State::ExitWorld));
    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    EXPECT_FALSE(line->IsInterrupted()) << "it never blocked the line";
    // The walk to the spot ends by command instead of by arrival, so the state meant to follow it,
    // Business, is not entered and the line stays open.
    EXPECT_TRUE(Logged("::MoveToTarget_Enter: StopedByCommand"));
}

TEST_F(BadVisitorTest, TheThiefTakesEverySettledPaymentOfItsCurrencyAndNothingElse) {
    // Gems are a currency as well, so telling the payments apart takes the currency's id and not
    // just the item code; the dress differs by code.
    const Managed::Item gems{Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Gem), 5};
    const Managed::Item dress{Managed::Code::StaffDress, 1, 1};
    Lay(DropItem::Kind::Payment, Coin(30), {0.0f, -1.0f});
    Lay(DropItem::Kind::Payment, gems, {1.0f, -1.0f});
    Lay(DropItem::Kind::Payment, Coin(70), {2.0f, -2.0f});
    Lay(DropItem::Kind::Payment, dress, {-1.0f, -2.0f});
    const std::int64_t coinsBefore = Coins();

    auto* thief = SpawnVisitor<Thief>(kSneakyNico);
    ASSERT_NE(thief, nullptr);
    EXPECT_EQ(thief->MoveParams().targetPosition, kBusinessSpot);
    EXPECT_EQ(thief->MoveParams().nextStateAfterMove, Thief::State::FindTarget);
    EXPECT_FALSE(thief->IsOnActiveState());

    ASSERT_TRUE(RunUntil([&] { return thief->CurrentState() == Thief::State::Business; }));
    EXPECT_TRUE(thief->IsOnActiveState());
    ASSERT_TRUE(RunUntil([&] { return thief->StolenAmount() > 0; }));
    // 30 or 70 is stolen by now and the other payment still has its record, so one theft is
    // finished before the next target is sought.
    EXPECT_EQ(StoredAmounts(Coin(1)).size(), 1u) << "one theft at a time";
    ASSERT_TRUE(RunUntil([&] {
        return thief->CurrentState() == Thief::State::MoveToTarget &&
               thief->MoveParams().nextStateAfterMove == Thief::State::ExitWorld;
    }));

    EXPECT_EQ(thief->StolenAmount(), 100);
    EXPECT_TRUE(StoredAmounts(Coin(1)).empty()) << "both coin payments left the field";
    EXPECT_EQ(StoredAmounts(gems), std::vector<std::int64_t>{5});
    EXPECT_EQ(StoredAmounts(dress), std::vector<std::int64_t>{1});
    EXPECT_EQ(PaymentsOnTheField(), 2);
    EXPECT_EQ(Coins(), coinsBefore) << "stolen payments are gained by nobody";
    ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
    EXPECT_TRUE(kicked.empty());
    EXPECT_TRUE(StoredAmounts(Coin(1)).empty()) << "leaving on its own, it keeps everything";
}

TEST_F(BadVisitorTest, APaymentPickedUpBeforeTheTheftSendsTheThiefToTheNextOne) {
    DropItemObject* first = Lay(DropItem::Kind::Payment, Coin(30), {0.0f, -1.0f});
    Lay(DropItem::Kind::Payment, Coin(70), {2.0f, -2.0f});
    ASSERT_NE(first, nullptr);
    auto* thief = SpawnVisitor<Thief>(kSneakyNico);
    ASSERT_NE(thief, nullptr);
    // Both conditions are needed: walking with Business to follow means that a payment has been
    // chosen and not yet reached. The first walk to the spot has FindTarget there.
    ASSERT_TRUE(RunUntil([&] {
        return thief->CurrentState() == Thief::State::MoveToTarget &&
               thief->MoveParams().nextStateAfterMove == Thief::State::Business;
    }));
    const int firstTarget = thief->TargetInstanceID();
    // The player picks up the payment the thief is walking to.
    DropItemObject* target = drops->GetDropItem(DropItem::Kind::Payment, firstTarget);
    ASSERT_NE(target, nullptr);
    // Read before the tap, since the object may be reused after it. The test does not fix which
    // payment comes first, so the expected theft is 100 - 30 = 70 or 100 - 70 = 30.
    const std::int64_t taken = target->ManagedItem().amount;
    const std::int64_t coinsBefore = Coins();
    target->OnInputTap({});
    EXPECT_EQ(Coins(), coinsBefore + taken);

    ASSERT_TRUE(RunUntil([&] { return thief->MoveParams().nextStateAfterMove == Thief::State::ExitWorld; }));
    EXPECT_EQ(thief->StolenAmount(), 100 - taken) << "it stole only the other payment";
    EXPECT_NE(thief->TargetInstanceID(), firstTarget);
}

TEST_F(BadVisitorTest, APaymentPickedUpDuringTheTheftIsNotTakenAgainWhenItsObjectComesBackAsAnotherDrop) {
    Lay(DropItem::Kind::Payment, Coin(30), {0.0f, -1.0f});
    auto* thief = SpawnVisitor<Thief>(kSneakyNico);
    ASSERT_NE(thief, nullptr);
    ASSERT_TRUE(RunUntil([&] { return thief->CurrentState() == Thief::State::Business; }));
    DropItemObject* target = drops->GetDropItem(DropItem::Kind::Payment, thief->TargetInstanceID());
    ASSERT_NE(target, nullptr);
    const std::int64_t coinsBefore = Coins();
    target->OnInputTap({});
    ASSERT_TRUE(RunUntil([&] { return PaymentsOnTheField() == 0; }, 1.5)) << "it vanishes back to its pool";

    // Still within the theft, the pooled object lies on the field again as a payment of gems.
    const Managed::Item gems{Managed::Code::Currency, static_cast<int>(Managed::CurrencyCode::Gem), 5};
    // Two payments are laid because the pool may hand out another object before the wanted one; it
    // is enough that one of the two is the thief's target.
    DropItemObject* other = Lay(DropItem::Kind::Payment, gems, {1.0f, -1.0f});
    DropItemObject* reused = Lay(DropItem::Kind::Payment, gems, {0.0f, -1.0f});
    ASSERT_TRUE(other == target || reused == target) << "the pool hands the same object out again";
    // Without this the test could pass for the wrong reason, with the theft over before the object
    // was reused.
    ASSERT_EQ(thief->CurrentState(), Thief::State::Business);
    ASSERT_TRUE(RunUntil([&] { return thief->CurrentState() != Thief::State::Business; }, 2.0));
    // The object is the same but the drop is another. Had the theft gone by the object alone, 5
    // would be counted and one gem record would be missing.
    EXPECT_EQ(thief->StolenAmount(), 0);
    EXPECT_EQ(StoredAmounts(gems), (std::vector<std::int64_t>{5, 5})) << "the gems stay on the field";
    EXPECT_EQ(Coins(), coinsBefore + 30);
}

TEST_F(BadVisitorTest, AThiefTurnedOutDropsItsTruncatedShareTowardsTheNearestDropPoint) {
    struct Case {
        std::int64_t stolen;
        float dropScale;
        std::vector<std::int64_t> dropped;
    };
    // The share is stolen times scale, cut to a whole number: 100 * 0.5 = 50, 7 * 0.3 = 2.1 gives
    // 2, and 1 * 0.5 = 0.5 gives 0. A share of 0 leaves no record at all, not one with amount 0.
    const Case cases[] = {{100, 0.5f, {50}}, {7, 0.3f, {2}}, {0, 0.5f, {}}, {1, 0.5f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stolen " << c.stolen << ", scale " << c.dropScale);
        ThiefTableUnit& row = Row<ThiefTableUnit>(kSneakyNico);
        // Written before the spawn because the row is shared by all thieves of this id, and set
        // again in each case because the value stays in the table.
        row.dropScale = c.dropScale;
        if (c.stolen > 0)
            Lay(DropItem::Kind::Payment, Coin(c.stolen), {0.0f, -1.0f});
        logLines.clear();
        kicked.clear();

        auto* thief = SpawnVisitor<Thief>(kSneakyNico);
        ASSERT_NE(thief, nullptr);
        // It steals the payment, if any, and heads for the exit; the player catches it on its way out.
        ASSERT_TRUE(RunUntil([&] { return thief->MoveParams().nextStateAfterMove == Thief::State::ExitWorld; }));
        ASSERT_EQ(thief->StolenAmount(), c.stolen);
        ASSERT_TRUE(StoredAmounts(Coin(1)).empty());
        for (int kick = 1; kick < row.exitTouchCount; ++kick)
            EXPECT_FALSE(thief->TryKickOut());
        EXPECT_TRUE(thief->TryKickOut());
        EXPECT_EQ(kicked, std::vector<int>{kSneakyNico});

        EXPECT_EQ(StoredAmounts(Coin(1)), c.dropped);
        for (const auto& drop : World().Data().droppedItems) {
            if (drop.item.code != Managed::Code::Currency)
                continue;
            EXPECT_LT((engine::Vector2{drop.position.x, drop.position.y} - kDropPoint).Magnitude(), 1.0f)
                << "near the drop point";
        }
        const std::int64_t dropAmount = c.dropped.empty() ? 0 : c.dropped.front();
        EXPECT_TRUE(Logged(engine::Format("TryKickOut: _stolenAmount={0}, dropAmount={1}", c.stolen, dropAmount)));
        // It walks out again from where it stood.
        EXPECT_TRUE(WalksOut(thief->MoveParams().targetPosition,
                             thief->MoveParams().nextStateAfterMove == Thief::State::ExitWorld));
        ASSERT_TRUE(RunUntil([&] { return spawner->VisitorCount() == 0; }));
        // Without this the next thief would find the dropped coins: the 50 from the first case
        // would make its 7 into 57.
        ClearPayments();
    }
}

TEST_F(BadVisitorTest, AThiefTurnedOutInAWorldWithNoDropPointDropsItsShareWhereItStands) {
    RemoveDropPoints();
    Row<ThiefTableUnit>(kSneakyNico).dropScale = 0.5f;
    Lay(DropItem::Kind::Payment, Coin(100), {0.0f, -1.0f});
    auto* thief = SpawnVisitor<Thief>(kSneakyNico);
    ASSERT_NE(thief, nullptr);
    ASSERT_TRUE(RunUntil([&] { return thief->MoveParams().nextStateAfterMove == Thief::State::ExitWorld; }));
    // Caught on its way out, well away from the world's origin.
    ASSERT_TRUE(RunUntil([&] { return thief->Position().x > 4.0f; }));
    // Noted before the kicks, and no frame runs until the drop is stored, so the thief stands here
    // when it is turned out.
    const engine::Vector2 caughtAt = thief->Position();
    logLines.clear();
    for (int kick = 1; kick < Row<ThiefTableUnit>(kSneakyNico).exitTouchCount; ++kick)
        thief->TryKickOut();
    ASSERT_TRUE(thief->TryKickOut());

    ASSERT_EQ(StoredAmounts(Coin(1)), std::vector<std::int64_t>{50});
    const auto& stored = World().Data().droppedItems.back().position;
    // The share lands within the random radius of the thief, plus 0.01 for rounding. A drop left
    // at the origin would lie more than 4 units away, as x was past 4.
    EXPECT_LE((engine::Vector2{stored.x, stored.y} - caughtAt).Magnitude(), WorldManager::RANDOM_RADIUS + 0.01f);
    EXPECT_FALSE(Logged("위치를 찾을 수 없음"));
}

} // namespace
