/*
 * Checks how a layout slot loads its facility from storage: which row it shows, where it stands
 * and whether it is flipped. Each test writes to the facility storage first and then calls Load,
 * which applies the stored values. A movable slot follows the stored place and flip, a fixed one
 * ignores both, and a slot lacking its facility object or its layout row refuses to load.
 */
#include "scenes/WorldTestSupport.h"

#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/objects/facility/FacilityObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"

#include <gtest/gtest.h>

namespace {

using Code = FacilityLayout::Code;

class FacilityLayoutObjectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
    }
    // A slot standing at (3, 4) with its facility object.
    FacilityLayoutObject* MakeSlot(Code code, bool withFacility = true) {
        // The batch stays open until the function returns, so the code and the facility are set on
        // the slot before it closes.
        engine::SpawnBatch batch;
        auto* go = engine::GameObject::Create("Slot");
        go->transform().SetPosition({3.0f, 4.0f, 0.0f});
        auto* slot = go->AddComponent<FacilityLayoutObject>();
        slot->layoutCode = code;
        // Without this the slot's facility stays null, the state the last test needs.
        if (withFacility)
            slot->facility = engine::GameObject::Create("Facility", go)->AddComponent<FacilityObject>();
        return slot;
    }
    static engine::Vector2 FacilityAt(const FacilityLayoutObject& slot) { return slot.Facility()->Position(); }

    WorldTestApp app;
};

TEST_F(FacilityLayoutObjectTest, AMovableFacilityStandsWhereThePlayerPutItOrAtItsSlotWhenNeverMoved) {
    FacilityStorage& facilities = app.storages->Facility();
    ASSERT_TRUE(facilities.CollectFacility(Code::FS_FlowerPot, 300118, Managed::CollectHow::Test));
    FacilityLayoutObject* slot = MakeSlot(Code::FS_FlowerPot);

    // A stored place at or very near the origin counts as never moved: (0, 0) and (0.005, 0) both
    // leave the facility at its slot's (3, 4), while (-1.5, 2) is taken as it is.
    const struct {
        engine::Vector2 stored;
        engine::Vector2 expected;
    } cases[] = {{{0.0f, 0.0f}, {3.0f, 4.0f}}, {{0.005f, 0.0f}, {3.0f, 4.0f}}, {{-1.5f, 2.0f}, {-1.5f, 2.0f}}};
    for (const auto& c : cases) {
        facilities.SetLayoutPosition(Code::FS_FlowerPot, c.stored);
        ASSERT_TRUE(slot->Load());
        EXPECT_TRUE(slot->IsValid());
        EXPECT_EQ(FacilityAt(*slot), c.expected) << c.stored.x << ", " << c.stored.y;
    }
    EXPECT_TRUE(facilities.SetLayoutFlip(Code::FS_FlowerPot));
    ASSERT_TRUE(slot->Load());
    EXPECT_TRUE(slot->Facility()->IsFlipped()) << "a movable slot takes the stored flip";
}

TEST_F(FacilityLayoutObjectTest, AFixedFacilityKeepsItsPlaceAndFlipAndAnEmptiedSlotReleasesIt) {
    FacilityStorage& facilities = app.storages->Facility();
    ASSERT_TRUE(facilities.CollectFacility(Code::FS_Fence, 300125, Managed::CollectHow::Test));
    // The storage accepts a place and a flip for a fixed slot as well. It is the load that leaves
    // them unused.
    facilities.SetLayoutPosition(Code::FS_Fence, {-2.0f, -2.0f});
    EXPECT_TRUE(facilities.SetLayoutFlip(Code::FS_Fence));
    FacilityLayoutObject* slot = MakeSlot(Code::FS_Fence);
    ASSERT_TRUE(slot->Load());
    EXPECT_EQ(FacilityAt(*slot), (engine::Vector2{3.0f, 4.0f}));
    EXPECT_FALSE(slot->Facility()->IsFlipped());

    // Facility id 0 empties the slot. Load then succeeds with nothing to show, so its result alone
    // does not mean that a facility stands there; IsValid tells that.
    ASSERT_TRUE(facilities.SetFacility(Code::FS_Fence, 0));
    EXPECT_TRUE(slot->Load()) << "an empty slot loads";
    EXPECT_FALSE(slot->IsValid());
}

TEST_F(FacilityLayoutObjectTest, ASlotWithoutItsFacilityObjectOrLayoutRowLoadsNothing) {
    FacilityLayoutObject* bare = MakeSlot(Code::FS_SaleStand1, false);
    EXPECT_FALSE(bare->Load());
    EXPECT_TRUE(Logged("FacilityLayoutObject::Load: 설비가 세팅되어 있지 않음. layoutCode=FS_SaleStand1"));
    bare->FlipFacility(true);
    EXPECT_TRUE(Logged("FacilityLayoutObject::FlipFacility: 설비가 세팅되어 있지 않음. layoutCode=FS_SaleStand1"));

    // No layout row has code 199. The value has no name in the enum either, so the log shows the
    // number.
    FacilityLayoutObject* unknown = MakeSlot(static_cast<Code>(199));
    EXPECT_FALSE(unknown->Load());
    EXPECT_TRUE(Logged("FacilityLayoutObject::Load: 설비 레이아웃 테이블이 없음. layoutCode=199"));
    EXPECT_FALSE(unknown->IsValid());
}

} // namespace
