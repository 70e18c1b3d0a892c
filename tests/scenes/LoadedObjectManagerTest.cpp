#include "scenes/PlaySceneFixture.h"

#include "game/scenes/LoadedObjectManager.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace {

constexpr int kFlowerBuyer = 601001;

struct Answer {
    bool called = false;
    bool success = false;
    int instanceID = 0;
};

class LoadedObjectManagerTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        LoadPlayScene();
        ASSERT_TRUE(RunUntilPlaying());
    }

    static LoadedObjectManager& Spawner() { return *LoadedObjectManager::Instance(); }

    static LoadedObjectManager::SpawnVisitorCallback Into(Answer& answer) {
        return [&answer](bool success, int instanceID) { answer = {true, success, instanceID}; };
    }
};

TEST_F(LoadedObjectManagerTest, AVisitorsFirstSpawnLoadsItsPoolAndASpawnMeanwhileFailsAtOnce) {
    Answer first;
    Answer meanwhile;
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, kFlowerBuyer, Visitor::CallType::Manual, Into(first));
    EXPECT_FALSE(first.called) << "the pool is still loading";
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, kFlowerBuyer, Visitor::CallType::Manual, Into(meanwhile));
    EXPECT_TRUE(meanwhile.called);
    EXPECT_FALSE(meanwhile.success) << "a pool that is loading has nothing to give";
    EXPECT_EQ(meanwhile.instanceID, 0);

    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return first.called; }, 10));
    EXPECT_TRUE(first.success);
    EXPECT_TRUE(Spawner().ExistVisitor(first.instanceID));

    Answer second;
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, kFlowerBuyer, Visitor::CallType::Ad, Into(second));
    EXPECT_TRUE(second.called && second.success) << "a loaded pool spawns within the call";
    EXPECT_NE(second.instanceID, first.instanceID);
    EXPECT_EQ(Spawner().VisitorCount(), 2);

    Spawner().OnEndVisitor(first.instanceID);
    Spawner().OnEndVisitor(first.instanceID);
    EXPECT_FALSE(Spawner().ExistVisitor(first.instanceID));
    Answer reused;
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, kFlowerBuyer, Visitor::CallType::Manual, Into(reused));
    EXPECT_EQ(reused.instanceID, first.instanceID) << "a returned visitor is the next one its pool hands out";
}

TEST_F(LoadedObjectManagerTest, NoVisitorSpawnsWhileVisitingOrWithoutItsRow) {
    Answer missing;
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, 42, Visitor::CallType::Manual, Into(missing));
    EXPECT_TRUE(missing.called && !missing.success);

    Data().SetVisitMode(true);
    Answer visiting;
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, kFlowerBuyer, Visitor::CallType::Manual, Into(visiting));
    EXPECT_TRUE(visiting.called && !visiting.success);
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(Spawner().VisitorCount(), 0);
}

TEST_F(LoadedObjectManagerTest, EachStaffCodeIsSpawnedOnce) {
    Spawner().SpawnStaffMember(Staff::Code::Cleaning, 0);
    Spawner().SpawnStaffMember(Staff::Code::Cleaning, 3);
    EXPECT_TRUE(Spawner().IsSpawnedStaff(Staff::Code::Cleaning));
    EXPECT_EQ(Spawner().SpawnedStaffCount(), 1);
}

} // namespace
