/*
 * Tests the work and break cycle of hired staff, their grades, where they spawn, and how they come
 * back from a save. Hiring writes the member and its time anchor to storage before spawning it, so
 * the spawned object works out its place in the cycle from stored data. The clock follows game
 * time, which lets a test jump forward by seconds and compare anchors exactly. Tests that change
 * the cycle table do so before hiring.
 */
#include "objects/StaffTestSupport.h"

#include "game/objects/facility/PlacementObject.h"
#include "game/objects/staff/CleaningStaff.h"
#include "game/objects/staff/OrderProcessingStaff.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/assets/Assets.h"
#include "engine/sprite/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

using StaffObjectCode = Staff::Code;

class StaffObjectTest : public StaffSceneTest {
protected:
    void SetUp() override {
        StaffSceneTest::SetUp();
        LoadAndPlay();
    }
};

TEST_F(StaffObjectTest, TheCycleGoesOnFromTheStoredAnchor) {
    // One full cycle is 60 + 30 = 90 s, so an anchor 315 s old has passed three whole cycles (270
    // s) and stands 45 s into the fourth.
    SetCycle(StaffObjectCode::OrderProcessing, 60, 30);
    // 315 s after the anchor: 45 s into the work phase, and the anchor moves to now - 45.
    auto* member = Hire<OrderProcessingStaff>(StaffObjectCode::OrderProcessing, 315);
    ASSERT_NE(member, nullptr);
    const std::int64_t spawnedAt = Now();
    EXPECT_EQ(member->ElapsedCycleTime(), 45);
    EXPECT_EQ(Staffs().GetStaffCycleTimeStamp(member->StaffID()), spawnedAt - 45);
    EXPECT_FALSE(member->IsBreakTime());
    // 45 + 14.5 = 59.5 s is still inside the 60 s work phase, and the next 1.5 s carry it to 61.
    Seconds(14.5);
    EXPECT_FALSE(member->IsBreakTime());
    Seconds(1.5);
    EXPECT_TRUE(member->IsBreakTime()) << "the work phase ends 15 s later";
    // The anchor marks the start of a cycle, not of a phase, so it has no reason to move when work
    // turns into a break.
    EXPECT_EQ(Staffs().GetStaffCycleTimeStamp(member->StaffID()), spawnedAt - 45) << "a break begins without a write";
}

TEST_F(StaffObjectTest, APositionPastTheWorkPhaseStartsAFullBreakAtTheFirstStep) {
    SetCycle(StaffObjectCode::OrderProcessing, 60, 30);
    // 75 s lies within the 90 s cycle but past the 60 s of work, so by the clock alone only 15 s
    // of the break would be left.
    auto* member = Hire<OrderProcessingStaff>(StaffObjectCode::OrderProcessing, 75);
    ASSERT_NE(member, nullptr);
    const std::int64_t spawnedAt = Now();
    EXPECT_EQ(member->ElapsedCycleTime(), 75);
    EXPECT_FALSE(member->IsBreakTime()) << "a member always starts at work";
    Seconds(1.1);
    EXPECT_TRUE(member->IsBreakTime());
    // 1.1 + 28.8 = 29.9 s since the spawn. A break cut to the remaining 15 s would be long over by
    // now.
    Seconds(28.8);
    EXPECT_TRUE(member->IsBreakTime()) << "the break lasts its full 30 s, not the rest of it";
    Seconds(2.0);
    EXPECT_FALSE(member->IsBreakTime());
    // The break begins about one second after the spawn and lasts 30 s, which puts the new anchor
    // near spawnedAt + 31. The tolerance of 1 covers the rounding to whole seconds.
    EXPECT_NEAR(static_cast<double>(Staffs().GetStaffCycleTimeStamp(member->StaffID())),
                static_cast<double>(spawnedAt + 31), 1.0)
        << "the end of the break is the new anchor";
}

TEST_F(StaffObjectTest, AnEmptyCycleNeverRestsAndLeavesTheAnchorAlone) {
    // With no working time there is no cycle to find a position in, even though a break time is
    // set. Elapsed time stays 0 and the anchor from 500 s ago is not rewritten.
    SetCycle(StaffObjectCode::OrderProcessing, 0, 30);
    auto* member = Hire<OrderProcessingStaff>(StaffObjectCode::OrderProcessing, 500);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->ElapsedCycleTime(), 0);
    EXPECT_EQ(Staffs().GetStaffCycleTimeStamp(member->StaffID()), Now() - 500);
    Seconds(40.0);
    EXPECT_FALSE(member->IsBreakTime());
}

TEST_F(StaffObjectTest, AnAnchorInTheFutureCountsAsNow) {
    SetCycle(StaffObjectCode::OrderProcessing, 60, 30);
    // A negative age puts the anchor 100 s ahead of the clock. Spawning pulls it back to the
    // present, so the member starts a new cycle and does not wait for the clock to catch up.
    auto* member = Hire<OrderProcessingStaff>(StaffObjectCode::OrderProcessing, -100);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->ElapsedCycleTime(), 0);
    EXPECT_EQ(Staffs().GetStaffCycleTimeStamp(member->StaffID()), Now());
}

TEST_F(StaffObjectTest, AGradeUpgradeTakesEffectAtOnce) {
    auto* member = Hire<CleaningStaff>(StaffObjectCode::Cleaning);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetParameterValue(Staff::Parameter::Code::ActionTime), 6);
    // The upgrade goes through storage and not through the member, yet the spawned object must
    // report the new grade and the shorter action time with no frame run in between.
    ASSERT_TRUE(Staffs().UpgradeStaff(member->StaffID(), member->TableUnit()->MaxGrade()));
    EXPECT_EQ(member->Grade(), 1);
    EXPECT_EQ(member->GetParameterValue(Staff::Parameter::Code::ActionTime), 5);
    EXPECT_EQ(member->GetParameterValue(Staff::Parameter::Code::ChasingSpeedScale), 0) << "a parameter it lacks";
}

// A member shows its grade at its feet, one star a grade, and an upgrade shows at once; every grade of every staff
// row has its mark drawn by the art map.
TEST_F(StaffObjectTest, AMemberShowsTheStarsOfItsGradeAndAnUpgradeAddsOne) {
    auto* member = Hire<CleaningStaff>(StaffObjectCode::Cleaning);
    ASSERT_NE(member, nullptr);
    ASSERT_NE(member->gradeMark.Get(), nullptr);
    // Grades count from 0 and the marks from 1, so grade 0 shows grade_1 and the upgrade to grade
    // 1 shows grade_2.
    EXPECT_EQ(member->gradeMark.Get()->sprite(), "ui/staff/grade_1");
    ASSERT_TRUE(Staffs().UpgradeStaff(member->StaffID(), member->TableUnit()->MaxGrade()));
    EXPECT_EQ(member->gradeMark.Get()->sprite(), "ui/staff/grade_2");

    // The upper bound is inclusive because MaxGrade is itself a grade a member can reach. A new
    // staff row or a higher maximum therefore needs its art entry as well, or this loop fails.
    for (const auto& row : Data().Tables()->Staff().GetList())
        for (int grade = 0; grade <= row->MaxGrade(); ++grade) {
            const engine::AssetEntry* entry = engine::Assets::Find(StaffObject::GradeMarkSprite(grade));
            ASSERT_NE(entry, nullptr) << row->id << " grade " << grade;
            EXPECT_EQ(entry->kind, "ArtSprite") << entry->key;
        }
}

TEST_F(StaffObjectTest, MembersSpawnAtTheirPlacementsInTheArea) {
    const struct {
        StaffObjectCode code;
        Managed::AreaCode area;
    } cases[] = {{StaffObjectCode::Cleaning, Managed::AreaCode::FlowerShop},
                 {StaffObjectCode::OrderProcessing, Managed::AreaCode::FlowerShop},
                 {StaffObjectCode::FA_Delivery1, Managed::AreaCode::Farm},
                 {StaffObjectCode::AQ_Fishing2, Managed::AreaCode::Aquarium}};
    for (const auto& c : cases) {
        // The base type is enough here, since the checks use only what the members have in common.
        // The null check would also catch a code that did not spawn.
        auto* member = Hire<StaffObject>(c.code);
        ASSERT_NE(member, nullptr) << static_cast<int>(c.code);
        const auto* placement = WorldManager::Instance()->GetStaffSpawnPlacement(c.code);
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(member->Point(), placement->Position()) << static_cast<int>(c.code);
        EXPECT_EQ(member->CurrentAreaCode(), c.area) << static_cast<int>(c.code);
        EXPECT_TRUE(member->IsCycleRunning());
    }
}

} // namespace

namespace {

// Has no SetUp that starts the scene, unlike the fixture above, because the save must be written
// before the scene loads.
class SavedStaffTest : public StaffSceneTest {};

TEST_F(SavedStaffTest, StaffHiredInASaveSpawnAtTheirPostsAndWork) {
    // The save of a player who hired a cleaner (grade 1) and an order taker, their cycles anchored 100 s ago.
    const std::string anchor = std::to_string(kStart - 100);
    engine::PlayerPrefs::SetString("Staff", R"({"members":[{"id":401001,"grade":1,"dressID":0,"cycleTimeStamp":)" +
                                                anchor + R"(},{"id":401004,"grade":0,"dressID":0,"cycleTimeStamp":)" +
                                                anchor + R"(}],"dressIDs":[],"storyIDs":[]})");
    LoadAndPlay();
    // The cast gives null both when nobody spawned and when the member has the wrong type, so the
    // checks below cover both.
    auto* cleaner = dynamic_cast<CleaningStaff*>(Spawner().GetStaff(Staff::Code::Cleaning));
    auto* taker = dynamic_cast<OrderProcessingStaff*>(Spawner().GetStaff(Staff::Code::OrderProcessing));
    ASSERT_NE(cleaner, nullptr);
    ASSERT_NE(taker, nullptr);
    EXPECT_EQ(cleaner->Grade(), 1);
    EXPECT_EQ(cleaner->CurrentAreaCode(), Managed::AreaCode::FlowerShop);
    EXPECT_NE(cleaner->CurrentState(), MovableStaff::State::None);
    EXPECT_EQ(taker->CurrentState(), StandingStaff::State::Work);
}

} // namespace
