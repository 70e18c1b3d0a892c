/*
 * Follows flower orders from a sale stand or a direct call into the workbench's queue and on to
 * the florists who trim them. An order waits in the queue until a frame runs in which a florist is
 * waiting for work; taking it removes it from the queue and puts the florist into the Work state.
 * The tests therefore count orders before and after running frames, and cover one florist, two at
 * once and one on break.
 */
#include "objects/StaffTestSupport.h"

#include "game/data/storages/FacilityStorage.h"
#include "game/objects/facility/FSProduct.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

namespace {

using StaffCode = Staff::Code;
using FloristState = StandingStaff::State;

// The flower workshop's workbench set up in its slot and the flower shop's first sale stand, with florists hired at
// the workbench's seats.
class FloristTest : public StaffSceneTest {
protected:
    static constexpr int kDaisy = 200101;

    void SetUp() override {
        StaffSceneTest::SetUp();
        LoadAndPlay();
        // The storages are changed only after LoadAndPlay, and the two frames let the world set
        // the workbench up before it is looked up. The stand is not bought here, so it has to be
        // in the world already. A failed lookup leaves a null pointer, which the tests assert on.
        FacilityStorage& facilities = Data().Storages()->Facility();
        facilities.CollectFacility(FacilityLayout::Code::FW_Workbench, 300201, Managed::CollectHow::Test);
        engine::Runtime::RunFrames(2);
        workbench = dynamic_cast<FWWorkbench*>(
            WorldManager::Instance()->GetFacility(static_cast<int>(FacilityLayout::Code::FW_Workbench)));
        stand = dynamic_cast<FSSaleStand*>(
            WorldManager::Instance()->GetFacility(static_cast<int>(FacilityLayout::Code::FS_SaleStand1)));
    }

    FlowerWorkbenchStaff* HireFlorist(StaffCode code) {
        // Set before the hire, so the cycle is in place when the florist is created.
        SetCycle(code, 0, 0);
        return Hire<FlowerWorkbenchStaff>(code);
    }

    FWWorkbench* workbench = nullptr;
    FSSaleStand* stand = nullptr;
};

TEST_F(FloristTest, AFloristTakesTheOldestOrderTrimsTheFlowerAndReportsToItsBuyer) {
    ASSERT_NE(workbench, nullptr);
    ASSERT_NE(stand, nullptr);
    auto* florist = HireFlorist(StaffCode::FW_Workbench1);
    ASSERT_NE(florist, nullptr);
    const FWWorkbench::StaffSeat* seat = workbench->GetStaffSeat(StaffCode::FW_Workbench1);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(florist->Point(), seat->staff->Position()) << "it takes its seat at the workbench";
    EXPECT_EQ(seat->staff->Holder(), florist);
    EXPECT_EQ(florist->CurrentState(), FloristState::WaitingInWorkTime);
    EXPECT_EQ(workbench->GetWorkableStaff(), florist);

    int begun = 0;
    int finished = 0;
    bool success = false;
    // Ordering only queues: the count is 1 until the next frame, when the florist takes the order.
    stand->OrderFlowers(
        kDaisy, [&begun] { ++begun; },
        [&](bool ok) {
            ++finished;
            success = ok;
        });
    EXPECT_EQ(workbench->OrderCount(), 1);
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(workbench->OrderCount(), 0);
    ASSERT_EQ(florist->CurrentState(), FloristState::Work);
    FSProduct* flower = florist->FlowerProduct();
    ASSERT_NE(flower, nullptr);
    // The trimming time of a daisy: its required time × 0.5 × (1 - 5 %) for the grade's efficiency of 5.
    const float required = flower->GetParameterValue(AreaProduct::Parameter::Code::RequiredTime);
    // A required time of 60 s, for example, would give 60 × 0.5 × 0.95 = 28.5 s.
    EXPECT_FLOAT_EQ(florist->GetTrimmingTime(required), required * 0.5f * 0.95f);
    engine::Runtime::RunFrames(2);
    EXPECT_TRUE(flower->IsTrimming());
    const auto* animator = florist->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Work") << "her picture shows her trimming";

    // The limit is in frames, at 60 to the second. Trimming takes under half the required time, so
    // the limit leaves ample slack. Either the florist's Idle or the buyer's callback may come
    // first, so the next wait covers the callback alone.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return florist->CurrentState() == FloristState::Idle || begun > 0; },
                                          static_cast<int>((required + 5.0f) * 60.0f)));
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return begun > 0; }, 120));
    EXPECT_EQ(finished, 0) << "the stand sells the flower for the buyer who ordered it";
    EXPECT_EQ(florist->WorkResult(), CharacterBehavior::Result::Success);
    ASSERT_TRUE(
        engine::Runtime::RunUntil([&] { return florist->CurrentState() == FloristState::WaitingInWorkTime; }, 120));
}

TEST_F(FloristTest, TwoWaitingFloristsTakeTwoOrdersInTheSameFrame) {
    ASSERT_NE(workbench, nullptr);
    ASSERT_NE(stand, nullptr);
    auto* first = HireFlorist(StaffCode::FW_Workbench1);
    auto* second = HireFlorist(StaffCode::FW_Workbench2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Called on the workbench directly, without the stand's callbacks. Both orders are queued
    // before a frame runs, so one frame has to serve both seats.
    workbench->TrimFlowers(stand, kDaisy);
    workbench->TrimFlowers(stand, kDaisy);
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(workbench->OrderCount(), 0);
    EXPECT_EQ(first->CurrentState(), FloristState::Work);
    EXPECT_EQ(second->CurrentState(), FloristState::Work);
}

TEST_F(FloristTest, AFloristOnBreakLeavesTheOrderInTheQueue) {
    ASSERT_NE(workbench, nullptr);
    auto* florist = HireFlorist(StaffCode::FW_Workbench1);
    ASSERT_NE(florist, nullptr);
    florist->SetBreakTime(true);
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(florist->CurrentState(), FloristState::Idle);
    workbench->TrimFlowers(stand, kDaisy);
    // A waiting florist takes an order within one frame, so five are enough to show that this one
    // is left alone.
    engine::Runtime::RunFrames(5);
    EXPECT_EQ(workbench->OrderCount(), 1);
    EXPECT_EQ(workbench->GetWorkableStaff(), nullptr);
}

} // namespace
