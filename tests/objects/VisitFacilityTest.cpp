#include "objects/VisitorTestSupport.h"

#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/visitor/VisitFacility.h"

#include "engine/assets/ObjectTemplates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

constexpr int kVisitFacilityPip = 601016;

// A visitor that walks to a seat reserved beforehand; the display stand of slot 101 has seats but no after-payment.
// The aquarium visitor's template is built with the bare visitor class, which only walks and visits when told to.
class VisitFacilityTest : public VisitorFieldTest {
protected:
    void SetUp() override {
        VisitorFieldTest::SetUp();
        const auto row = app.manager->Tables()->Visitor().GetUnit(kVisitFacilityPip);
        ASSERT_TRUE(row);
        std::optional<engine::ObjectTemplate> plain = engine::ObjectTemplates::FromCatalogue(row->assetReference);
        ASSERT_TRUE(plain);
        plain->params["objectClass"] = "VisitorObject";
        spawner->Load(row->assetReference, std::make_shared<const engine::ObjectTemplate>(std::move(*plain)), 1);
    }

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
    VisitorObject* visitor = SpawnVisitor(kVisitFacilityPip);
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
