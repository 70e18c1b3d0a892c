#include "objects/VisitorTestSupport.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/visitor/VisitFacility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

constexpr int kPip = 601016;

// A visitor that walks to a seat reserved beforehand; the display stand of slot 101 has seats but no after-payment.
class VisitFacilityTest : public VisitorFieldTest {
protected:
    std::optional<CharacterBehavior::Result> Visit(VisitorObject* visitor) {
        std::optional<CharacterBehavior::Result> result;
        VisitFacility* visit = visitor->behaviors->GetBehavior<VisitFacility>();
        visit->SetBehaviorParameters(FacilityLayout::Code::FS_SaleStand1);
        visit->Begin(visitor, [&result](std::int32_t code, const std::any&) {
            result = static_cast<CharacterBehavior::Result>(code);
        });
        engine::Runtime::RunUntil([&] { return result.has_value(); }, 1200, std::chrono::duration<double>(0.05));
        return result;
    }
};

TEST_F(VisitFacilityTest, AVisitThatEndsWithAnInvalidTargetLeavesNoSeatTaken) {
    LoadStand();
    VisitorObject* visitor = SpawnVisitor(kPip);
    ASSERT_NE(visitor, nullptr);
    ASSERT_TRUE(visitor->TryFacilityReservation(FacilityLayout::Code::FS_SaleStand1).first);

    // Walked to and held, then no after-payment to stay for: the held seat is given back.
    EXPECT_EQ(Visit(visitor), CharacterBehavior::Result::InvalidTarget);
    EXPECT_TRUE(Logged("필요 파라미터가 없음"));
    EXPECT_TRUE(visitorSeat->IsEmpty());
    EXPECT_LT((visitor->Position() - visitorSeat->Position()).Magnitude(), 0.01f) << "it got to the seat first";

    // The facility was put away after the reservation: its reserved seat is given back as well.
    ASSERT_TRUE(visitor->TryFacilityReservation(FacilityLayout::Code::FS_SaleStand1).first);
    stand->Release();
    EXPECT_EQ(Visit(visitor), CharacterBehavior::Result::InvalidTarget);
    EXPECT_TRUE(Logged("예약한 자리가 없음"));
    EXPECT_TRUE(visitorSeat->IsEmpty());
}

} // namespace
