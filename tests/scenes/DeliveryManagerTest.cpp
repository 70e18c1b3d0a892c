/*
 * Exercises the delivery manager against the order board kept in the player's storage: filling and
 * renewing it, sending staff out, completing by the clock and paying rewards. Tests drive it
 * through Initialize, pause notices, simulated frames and direct calls, and read the outcome from
 * the storage, the saved text and the captured log. Two clocks are in play: `now` decides days and
 * delivery times, while simulated frames decide when the periodic check runs, and neither moves
 * the other. Fake staff turn busy when sent out until a test frees them, so registration order and
 * the workable flag decide who goes.
 */
#include "scenes/DeliveryTestFixture.h"

#include "engine/time/Application.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace {

using DeliveryOrder::State;

class DeliveryManagerTest : public DeliveryTest {
protected:
    int NumOrder() const { return tables->DeliveryOrderGroup().GetUnit(kBouquet, storages->User().Exp())->numOrder; }
    std::vector<int> GroupIDs() const {
        std::vector<int> ids;
        for (const auto& entry : tables->DeliveryOrderGroup().GetUnit(kBouquet, storages->User().Exp())->orders)
            ids.push_back(entry.id);
        return ids;
    }
    const DeliveryOrderStorage::OrderData& Order(int orderID) { return *Orders().GetOrder(kBouquet, orderID); }
    std::int64_t Collected(const Managed::Item& item) { return data->GetCollectedAmount(item.code, item.id); }
    // Counts matching lines, not matches, over the whole test so far, so a later check for the
    // same fragment has to include the earlier hits.
    int Lines(const std::string& fragment) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
};

TEST_F(DeliveryManagerTest, TheFirstCheckFillsANewPlayersBoardAndTheSameDayRenewsNothing) {
    int ticks = 0;
    // Subscribed before Initialize, because the first check runs inside that call and would be
    // missed by a later listener.
    engine::Subscription tick(DeliveryManager::OnUpdateTimer, [&] { ++ticks; });
    deliveries->Initialize();
    EXPECT_TRUE(deliveries->IsInitialized());
    EXPECT_EQ(ticks, 1) << "the check runs at once";

    const std::vector<int> first = BoardIDs();
    ASSERT_EQ(static_cast<int>(first.size()), NumOrder());
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), first.size()) << "drawn without replacement";
    const std::vector<int> group = GroupIDs();
    for (const auto& order : Board()) {
        EXPECT_NE(std::find(group.begin(), group.end(), order.orderID), group.end());
        EXPECT_EQ(order.state, State::Deliverable);
        EXPECT_EQ(order.staffID, 0);
    }
    EXPECT_EQ(Orders().Data().renewalTimeStamp, now);

    now += 600;
    // Twenty-six frames of 0.25 s make 6.5 s, so checks fall due at 3 s and 6 s and the count goes
    // from 1 to 3. Ten minutes have passed on the wall clock, but the same day draws nothing new.
    engine::Runtime::RunFor(engine::Runtime::Seconds(6.5), engine::Runtime::Seconds(0.25));
    EXPECT_EQ(ticks, 3) << "then every three seconds";
    EXPECT_EQ(BoardIDs(), first);

    engine::Application::NotifyPause(true);
    EXPECT_EQ(ticks, 3) << "going to the background does nothing";
    engine::Application::NotifyPause(false);
    EXPECT_EQ(ticks, 4) << "the return checks at once";
    // This length tells the two cases apart: the last periodic check was at 6 s, so an unbroken
    // period would end at 9 s, exactly 6.5 + 2.5, and give a fifth tick. Restarted at the return,
    // it still has 0.5 s to go.
    engine::Runtime::RunFor(engine::Runtime::Seconds(2.5), engine::Runtime::Seconds(0.25));
    EXPECT_EQ(ticks, 4) << "and the period starts again from there";
}

TEST_F(DeliveryManagerTest, TheDailyRenewalKeepsTheOrdersOnDeliveryAndWaitingForTheirReward) {
    deliveries->Initialize();
    const int onDelivery = Board()[0].orderID;
    const int rewardable = Board()[1].orderID;
    const int staffID = data->GetStaffID(kFirst);
    Orders().SetStartDeliveryState(kBouquet, onDelivery, staffID, now - 30);
    Orders().SetDeliveryState(kBouquet, rewardable, State::Rewardable);

    // A day away: the return to the foreground renews at once.
    now += 24 * 60 * 60;
    // No frames are run, so the renewal seen below can come from the return alone and not from the
    // three-second check.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);

    // Kept orders do not count against the day's number: with three a day, two kept ones give a
    // board of five.
    ASSERT_EQ(static_cast<int>(Board().size()), 2 + NumOrder());
    EXPECT_EQ(Board()[0].orderID, onDelivery);
    EXPECT_EQ(Board()[0].state, State::OnDelivery);
    EXPECT_EQ(Board()[0].staffID, staffID);
    // The start is untouched: `now` has moved on by 86400 s, so the old value reads as now less a
    // day less the thirty seconds.
    EXPECT_EQ(Board()[0].timeStamp, now - 24 * 60 * 60 - 30);
    EXPECT_EQ(Board()[1].orderID, rewardable);
    EXPECT_EQ(Board()[1].state, State::Rewardable);
    std::set<int> added;
    for (std::size_t i = 2; i < Board().size(); ++i) {
        EXPECT_NE(Board()[i].orderID, onDelivery);
        EXPECT_NE(Board()[i].orderID, rewardable);
        EXPECT_EQ(Board()[i].state, State::Deliverable);
        added.insert(Board()[i].orderID);
    }
    EXPECT_EQ(static_cast<int>(added.size()), NumOrder());
    EXPECT_EQ(Orders().Data().renewalTimeStamp, now);
}

TEST_F(DeliveryManagerTest, AnOrderStartsWithTheFirstFreeStaffCompletesByTheClockAndPaysItsRewardOnce) {
    FakeDeliveryStaff* first = Spawn(kFirst);
    FakeDeliveryStaff* second = Spawn(kSecond);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    deliveries->Initialize();
    const int orderID = Board()[0].orderID;
    const int otherID = Board()[1].orderID;

    first->workable = false;
    EXPECT_EQ(deliveries->GetWorkableStaffCode(kBouquet), kSecond);
    ASSERT_TRUE(deliveries->TryStartDelivery(kBouquet, orderID));
    EXPECT_EQ(Order(orderID).state, State::OnDelivery);
    EXPECT_EQ(Order(orderID).staffID, data->GetStaffID(kSecond));
    EXPECT_EQ(Order(orderID).timeStamp, now);
    EXPECT_EQ(second->moves, (std::vector<std::pair<bool, int>>{{true, orderID}}));
    // States are saved as numbers: 2 shows up for the order on delivery and 4, further down, once
    // its reward is taken, so renumbering State fails here.
    EXPECT_NE(engine::PlayerPrefs::GetString("DeliveryOrder").find("\"state\":2"), std::string::npos)
        << "the start is saved at once";

    EXPECT_FALSE(deliveries->TryStartDelivery(kBouquet, otherID)) << "both are busy";
    EXPECT_EQ(Lines("DeliveryManager::TryStartDelivery"), 0) << "no free staff is no fault";
    EXPECT_EQ(Order(otherID).state, State::Deliverable);

    const std::int64_t started = now;
    // The limit is inclusive: one second short must not complete the order and the exact second
    // must. With a required time of 60 s, 59 leaves it on delivery and 60 makes it Rewardable.
    now = started + RequiredTime(orderID) - 1;
    deliveries->TryCompleteDelivery(kBouquet, orderID);
    EXPECT_EQ(Order(orderID).state, State::OnDelivery);
    EXPECT_EQ(deliveries->TakeDeliveryRewards(kBouquet, orderID), std::nullopt);
    EXPECT_EQ(Lines("배달 완료 상태가 아님"), 1);
    now = started + RequiredTime(orderID);
    deliveries->TryCompleteDelivery(kBouquet, orderID);
    EXPECT_EQ(Order(orderID).state, State::Rewardable);

    const Managed::Item reward = tables->DeliveryOrder().GetUnit(kBouquet, orderID)->reward;
    const std::int64_t before = Collected(reward);
    EXPECT_EQ(deliveries->TakeDeliveryRewards(kBouquet, orderID), reward);
    EXPECT_EQ(Collected(reward), before + reward.amount);
    EXPECT_EQ(Order(orderID).state, State::Rewarded);
    EXPECT_NE(engine::PlayerPrefs::GetString("DeliveryOrder").find("\"state\":4"), std::string::npos);
    EXPECT_EQ(deliveries->TakeDeliveryRewards(kBouquet, orderID), std::nullopt) << "a reward is paid once";
    EXPECT_EQ(Collected(reward), before + reward.amount);

    // Freed by hand so that staff are available again and the refusal can come from the order's
    // state alone.
    second->workable = true;
    EXPECT_FALSE(deliveries->TryStartDelivery(kBouquet, orderID));
    EXPECT_EQ(Lines("배달 가능한 상태가 아님"), 1);
    EXPECT_FALSE(deliveries->TryStartDelivery(kBouquet, 999999));
    EXPECT_EQ(Lines("실행할 주문 없음"), 1);
    EXPECT_EQ(deliveries->TakeDeliveryRewards(kBouquet, 999999), std::nullopt);
    EXPECT_EQ(Lines("저장소에 해당 주문이 없음"), 1);
}

TEST_F(DeliveryManagerTest, EachStaffCodeRegistersOnceAndOnlySpawnedFreeStaffAreWorkable) {
    EXPECT_EQ(deliveries->GetWorkableStaffCode(kBouquet), Staff::Code::None) << "nobody registered";
    // Registered without the fixture's Spawn, which does both steps; a code alone is not enough,
    // as there is no object yet to ask whether it is free.
    deliveries->RegisterStaff(kBouquet, kFirst);
    EXPECT_EQ(deliveries->GetWorkableStaffCode(kBouquet), Staff::Code::None) << "registered but not spawned";
    deliveries->RegisterStaff(kBouquet, kFirst);
    EXPECT_EQ(Lines("이미 등록된 직원 코드"), 1);
    ASSERT_NE(deliveries->GetStaffInformation(kBouquet), nullptr);
    EXPECT_EQ(deliveries->GetStaffInformation(kBouquet)->staffCodes, (std::vector<Staff::Code>{kFirst}));
    EXPECT_EQ(deliveries->GetStaffInformation(DeliveryOrder::Category::None), nullptr);

    objects->SpawnStaffMember(kFirst, 0);
    EXPECT_EQ(deliveries->GetWorkableStaffCode(kBouquet), kFirst);
}

TEST_F(DeliveryManagerTest, WhileVisitingAFriendNoCheckRunsButTheStaffStillRegister) {
    data->SetVisitMode(true);
    deliveries->Initialize();
    EXPECT_FALSE(deliveries->IsInitialized());
    EXPECT_FALSE(deliveries->IsUpdateRunning());
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(deliveries->IsUpdateRunning());
    EXPECT_TRUE(Board().empty());
    deliveries->RegisterStaff(kBouquet, kSecond);
    EXPECT_NE(deliveries->GetStaffInformation(kBouquet), nullptr);
}

TEST_F(DeliveryManagerTest, ASingleRenewalDrawsAnOrderNotOnTheBoardOrSaysThereIsNone) {
    deliveries->Initialize();
    const int replaced = Board()[1].orderID;
    ASSERT_TRUE(deliveries->HasRenewalOrder(kBouquet));
    // Taken before the renewal, so it still holds the replaced id and the draw may not hand back
    // the same order.
    const std::vector<int> before = BoardIDs();
    deliveries->RenewalOrder(kBouquet, replaced);
    const int renewed = Board()[1].orderID;
    EXPECT_EQ(std::find(before.begin(), before.end(), renewed), before.end());
    EXPECT_EQ(Board()[1].state, State::Deliverable);

    std::vector<int> rest;
    // Fills the board with what is left of the group, the order just replaced included, so there
    // is nothing to draw.
    for (int id : GroupIDs())
        if (Orders().GetOrder(kBouquet, id) == nullptr)
            rest.push_back(id);
    Orders().AddOrders(kBouquet, rest);
    EXPECT_FALSE(deliveries->HasRenewalOrder(kBouquet));
    EXPECT_TRUE(deliveries->GetRenewalOrderIDs(kBouquet, BoardIDs(), 1).empty());
    const std::vector<int> full = BoardIDs();
    deliveries->RenewalOrder(kBouquet, renewed);
    EXPECT_EQ(BoardIDs(), full);
    ASSERT_TRUE(ui->IsOpen("Notification"));
    EXPECT_EQ(ui->OpenPanels().back().detail, deliveries->localNoMoreOrder.GetLocalizedString());
    EXPECT_EQ(ui->OpenPanels().back().detail.find("NoMoreOrder"), std::string::npos) << "a text, not its key";

    // With nothing excluded, equal sets show that the whole group came out, and equal sizes that
    // none came twice.
    const std::vector<int> all = deliveries->GetRenewalOrderIDs(kBouquet, {}, 100);
    const std::vector<int> group = GroupIDs();
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), std::set<int>(group.begin(), group.end()))
        << "asking for more than there are gives each once";
    EXPECT_EQ(all.size(), group.size());
}

// The player renews an order that is out on delivery or waiting for its reward: it is refused, and after a restart
// over the same preferences file both orders still carry their staff member, start and state.
TEST_F(DeliveryManagerTest, RenewingAnOrderOnDeliveryOrAwaitingItsRewardIsRefusedAndKeptOverARestart) {
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_DeliveryManagerTest_restart.db";
    std::remove(path.c_str());
    engine::Runtime::ResetAll();
    // A file takes the place of SetUp's in-memory preferences so that it can be closed and
    // reopened; the app is then rebuilt on it.
    engine::PlayerPrefs::Open(path);
    engine::Localization::Initialize();
    FixClock();
    BuildApp();

    Spawn(kFirst);
    Spawn(kSecond);
    deliveries->Initialize();
    const int onDelivery = Board()[0].orderID;
    const int rewardable = Board()[1].orderID;
    // kFirst takes this order and stays busy after it completes, since the fake is not freed; the
    // next start therefore goes to kSecond, as checked after the restart.
    ASSERT_TRUE(deliveries->TryStartDelivery(kBouquet, rewardable));
    now += RequiredTime(rewardable);
    deliveries->TryCompleteDelivery(kBouquet, rewardable);
    ASSERT_TRUE(deliveries->TryStartDelivery(kBouquet, onDelivery));
    // A copy, because Board() refers to the live list, which would otherwise be compared with
    // itself.
    const auto kept = Board();

    deliveries->RenewalOrder(kBouquet, onDelivery);
    deliveries->RenewalOrder(kBouquet, rewardable);
    EXPECT_EQ(Lines("DeliveryManager::RenewalOrder"), 2);
    EXPECT_FALSE(ui->IsOpen("Notification"));
    ASSERT_EQ(Board().size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(Board()[i].orderID, kept[i].orderID);
        EXPECT_EQ(Board()[i].state, kept[i].state);
        EXPECT_EQ(Board()[i].staffID, kept[i].staffID);
    }
    // Saving, stopping the runtime and closing the file play the part of quitting, so what the
    // rebuilt app shows must come from the file.
    data->Save(false);
    engine::Runtime::Shutdown();
    ASSERT_TRUE(engine::PlayerPrefs::Close());

    engine::Runtime::ResetAll();
    engine::PlayerPrefs::Open(path);
    engine::Localization::Initialize();
    FixClock();
    // Points the fixture at the new app; pointers to the old one must not be used after the reset.
    // `now` is unchanged, so Initialize finds the same day and renews nothing.
    BuildApp();
    deliveries->Initialize();
    EXPECT_EQ(Order(onDelivery).state, State::OnDelivery);
    EXPECT_EQ(Order(onDelivery).staffID, data->GetStaffID(kSecond));
    EXPECT_EQ(Order(onDelivery).timeStamp, now);
    EXPECT_EQ(Order(rewardable).state, State::Rewardable);
    EXPECT_EQ(Order(rewardable).staffID, data->GetStaffID(kFirst));
    const Managed::Item reward = tables->DeliveryOrder().GetUnit(kBouquet, rewardable)->reward;
    EXPECT_EQ(deliveries->TakeDeliveryRewards(kBouquet, rewardable), reward);
    engine::Runtime::Shutdown();
    ASSERT_TRUE(engine::PlayerPrefs::Close());
    std::remove(path.c_str());
}

} // namespace
