/*
 * Checks a timer that shows how long a staff member's delivery has been under way and calls that
 * member back when the time is up. Two clocks matter: `now` stands for the real time and moves
 * only by hand, while Play lets engine time pass. The timer takes its gauge from the real time
 * when it initializes, when the order's storage reports a start and when the board's check fires,
 * and counts on in play time between these.
 */
#include "scenes/DeliveryTestFixture.h"

#include "game/objects/delivery/DeliveryTimerObject.h"

#include "engine/ui/Button.h"
#include "vantor/UI/UIGuage.h"

namespace {

using DeliveryOrder::State;

class DeliveryTimerObjectTest : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        staff = Spawn(kFirst);
        ASSERT_NE(staff, nullptr);
        Orders().AddOrders(kBouquet, {kOrder});
        // Initialize is left to the tests, because some need an order already out when the timer
        // first looks.
        timer = engine::GameObject::Create("DeliveryTimer")->AddComponent<DeliveryTimerObject>();
        timer->staffCode = kFirst;
    }

    // The order went out `elapsed` seconds ago with the timer's staff member.
    void OutFor(std::int64_t elapsed) {
        Orders().SetStartDeliveryState(kBouquet, kOrder, data->GetStaffID(kFirst), now - elapsed);
    }
    // Runs frames of a quarter second without touching `now`.
    static void Play(double seconds) {
        engine::Runtime::RunFor(engine::Runtime::Seconds(seconds), engine::Runtime::Seconds(0.25));
    }
    const Vantor::UI::UIGuage& Gauge() const { return *timer->guage.Get(); }

    static constexpr int kOrder = 1;
    FakeDeliveryStaff* staff = nullptr;
    DeliveryTimerObject* timer = nullptr;
};

TEST_F(DeliveryTimerObjectTest, ADeliveryUnderWayAtStartFillsFromTheClockAndSendsTheStaffBackAfterThePlayTimeLeft) {
    const int required = RequiredTime(kOrder);
    // Leaves 40 seconds of the delivery to go.
    OutFor(required - 40);
    timer->Initialize();
    EXPECT_TRUE(timer->IsShown());
    EXPECT_TRUE(timer->IsActive());
    EXPECT_FLOAT_EQ(Gauge().LastValue(), static_cast<float>(required - 40));
    EXPECT_FLOAT_EQ(Gauge().LastMaxValue(), static_cast<float>(required));

    Play(39.5);
    EXPECT_TRUE(staff->moves.empty());
    // The gauge moves in whole seconds: 39.5 played seconds count as 39, and required - 40 + 39
    // gives required - 1. One more second passes the 40 that were left.
    EXPECT_FLOAT_EQ(Gauge().LastValue(), static_cast<float>(required - 1));
    Play(1.0);
    EXPECT_EQ(staff->moves, (std::vector<std::pair<bool, int>>{{false, kOrder}}));
    EXPECT_FALSE(timer->IsShown());
    EXPECT_TRUE(timer->IsActive()) << "finished until the order moves on";

    // The staff member is back and completes the order: the timer goes idle.
    now += 40;
    // With 40 added to `now`, the real time since the start is exactly the required time, matching
    // what was played.
    deliveries->TryCompleteDelivery(kBouquet, kOrder);
    ASSERT_EQ(Orders().GetOrder(kBouquet, kOrder)->state, State::Rewardable);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_FALSE(timer->IsShown());
    Play(5.0);
    EXPECT_EQ(staff->moves.size(), 1u);
}

TEST_F(DeliveryTimerObjectTest, ADeliveryWhoseTimeRanOutWhileAwaySendsTheStaffBackAtOnce) {
    OutFor(RequiredTime(kOrder) + 600);
    timer->Initialize();
    EXPECT_EQ(staff->moves, (std::vector<std::pair<bool, int>>{{false, kOrder}}));
    EXPECT_FALSE(timer->IsShown());
}

TEST_F(DeliveryTimerObjectTest, AStartedDeliveryShowsTheGaugeTheBoardsCheckRefreshesItAndItsButtonOpensThePopup) {
    timer->Initialize();
    EXPECT_FALSE(timer->IsShown());
    EXPECT_FALSE(timer->IsActive());

    ASSERT_TRUE(deliveries->TryStartDelivery(kBouquet, kOrder));
    EXPECT_TRUE(timer->IsShown()) << "the start's storage event reaches the timer";
    EXPECT_FLOAT_EQ(Gauge().LastValue(), 0.0f);

    // The real clock moves without play time passing: the board's check sets the gauge from it.
    now += 100;
    DeliveryManager::OnUpdateTimer.Invoke();
    EXPECT_FLOAT_EQ(Gauge().LastValue(), 100.0f);

    ASSERT_TRUE(timer->timerBtn->Click());
    EXPECT_TRUE(ui->IsOpen("DeliveryPopup"));
}

TEST_F(DeliveryTimerObjectTest, AnotherStaffMembersDeliveryLeavesTheTimerIdle) {
    timer->Initialize();
    Orders().SetStartDeliveryState(kBouquet, kOrder, data->GetStaffID(kSecond), now);
    EXPECT_FALSE(timer->IsShown());
    // Plays one second more than the whole delivery takes, so a timer that had wrongly taken the
    // order would have called its staff member by then.
    Play(RequiredTime(kOrder) + 1.0);
    EXPECT_TRUE(staff->moves.empty());
}

} // namespace
