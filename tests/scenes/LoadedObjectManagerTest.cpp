/*
 * Checks how visitors, staff, drop items and preloaded objects are spawned from object pools,
 * looked up and handed back. The fixture loads the play scene and waits until it plays, so the
 * preloaded pools are ready when a test body starts, whereas a visitor's pool is loaded by its
 * first spawn. Visitor spawns therefore answer through a callback, while drop items and preloaded
 * objects are returned directly, or null when there is none. Comparing instance ids or pointers
 * shows whether an ended object is handed out again.
 */
#include "scenes/PlaySceneFixture.h"

#include "game/objects/facility/PlacementObject.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kFlowerBuyer = 601001;

// The called flag separates a spawn that has not answered yet from one that answered with a
// failure, as success is false in both.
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

    // The callback keeps a reference, so the Answer must outlive a spawn whose pool is still
    // loading.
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

    // Frames have to run for the load to finish. Waiting here also makes sure the pending callback
    // has fired while first is still alive.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return first.called; }, 10));
    EXPECT_TRUE(first.success);
    EXPECT_TRUE(Spawner().ExistVisitor(first.instanceID));

    Answer second;
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, kFlowerBuyer, Visitor::CallType::Ad, Into(second));
    EXPECT_TRUE(second.called && second.success) << "a loaded pool spawns within the call";
    EXPECT_NE(second.instanceID, first.instanceID);
    // Counts first and second. The spawn refused during the load left nothing behind.
    EXPECT_EQ(Spawner().VisitorCount(), 2);

    Spawner().OnEndVisitor(first.instanceID);
    // Ending the same visitor twice must be harmless: if it went back into the pool a second time,
    // one object could be handed out to two spawns.
    Spawner().OnEndVisitor(first.instanceID);
    EXPECT_FALSE(Spawner().ExistVisitor(first.instanceID));
    Answer reused;
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, kFlowerBuyer, Visitor::CallType::Manual, Into(reused));
    EXPECT_EQ(reused.instanceID, first.instanceID) << "a returned visitor is the next one its pool hands out";
}

TEST_F(LoadedObjectManagerTest, NoVisitorSpawnsWhileVisitingOrWithoutItsRow) {
    Answer missing;
    // No visitor row has the id 42, so the failure is reported within the call, without waiting
    // for a load.
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, 42, Visitor::CallType::Manual, Into(missing));
    EXPECT_TRUE(missing.called && !missing.success);

    Data().SetVisitMode(true);
    Answer visiting;
    Spawner().SpawnVisitor(Managed::AreaCode::FlowerShop, kFlowerBuyer, Visitor::CallType::Manual, Into(visiting));
    EXPECT_TRUE(visiting.called && !visiting.success);
    // Gives a load that had wrongly been started some frames to produce a visitor before the count
    // is read.
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(Spawner().VisitorCount(), 0);
}

TEST_F(LoadedObjectManagerTest, EachStaffCodeIsSpawnedOnce) {
    // The scene may already have staff of its own, so the test compares with this count and not
    // with zero.
    const int before = Spawner().SpawnedStaffCount();
    Spawner().SpawnStaffMember(Staff::Code::Cleaning, 0);
    SpriteObject* member = Spawner().GetStaff(Staff::Code::Cleaning);
    ASSERT_NE(member, nullptr);
    // A different second argument changes nothing: the code alone decides, and the member already
    // there is kept.
    Spawner().SpawnStaffMember(Staff::Code::Cleaning, 3);
    EXPECT_EQ(Spawner().GetStaff(Staff::Code::Cleaning), member);
    EXPECT_EQ(Spawner().SpawnedStaffCount(), before + 1);
    // Begun off screen, then placed by its own spawn at its post.
    EXPECT_EQ(Spawner().GetStaffPosition(Staff::Code::Cleaning),
              WorldManager::Instance()->GetStaffSpawnPlacement(Staff::Code::Cleaning)->Position());

    // A punch the world asks for reaches the member's scale.
    Spawner().PunchStaff(Staff::Code::Cleaning, {0.25f, 0.25f, 0.25f}, 1.0f, 10, 1.0f);
    // The punch plays over time, so the scale is compared a few frames in, while it is still away
    // from its default.
    engine::Runtime::RunFrames(5);
    EXPECT_NE(member->transform().LocalScale(), member->DefaultScale());
}

TEST_F(LoadedObjectManagerTest, ThePreloadFillsEveryPoolInOrderBeforeTheScenePlays) {
    const std::vector<std::string>& names = Spawner().LoadedNames();
    // Guards the front call below, which is undefined on an empty vector.
    ASSERT_FALSE(names.empty());
    auto* pool = Vantor::ObjectPool::ObjectPool::Instance();
    for (const std::string& name : names)
        EXPECT_TRUE(pool->IsLoaded(name)) << name;
    // The staff rows' pools are made at once and come first, the preload entries follow in list order; the
    // catalogue pools of the animal and drop-item rows are remembered as their loads finish, frames later.
    const auto& staffRows = Data().Tables()->Staff().GetList();
    ASSERT_FALSE(staffRows.empty());
    EXPECT_EQ(names.front(), staffRows.front()->template_);
    const auto& entries = Spawner().preloadContainer.list;
    // Returns a position in the load order, so comparing two results with less-than tells which
    // pool was remembered first. The check against end comes first because a missing name would
    // otherwise count as a late one.
    auto at = [&names](const std::string& name) { return std::find(names.begin(), names.end(), name); };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_NE(at(entries[i].name), names.end()) << entries[i].name;
        if (i > 0) {
            EXPECT_LT(at(entries[i - 1].name), at(entries[i].name));
        }
    }
    EXPECT_LT(at(entries.back().name), at(Data().Tables()->DropItem().GetList().front()->assetReference));
}

TEST_F(LoadedObjectManagerTest, AnEndedDropItemLeavesItsMapAndIsTheNextOneItsPoolHandsOut) {
    SpriteObject* item = Spawner().SpawnDropItem(DropItem::Kind::Garbage, {1.0f, 2.0f, 0.0f});
    ASSERT_NE(item, nullptr);
    const int instanceID = item->InstanceID();
    EXPECT_EQ(Spawner().GetDropItem(DropItem::Kind::Garbage, instanceID), item);
    // Drop items are kept by kind first and by instance id second, so the right id under the wrong
    // kind finds nothing.
    EXPECT_EQ(Spawner().GetDropItem(DropItem::Kind::Payment, instanceID), nullptr);
    item->End();
    // The second End must not return the item to its pool again; the spawn below then gets this
    // same object back.
    item->End();
    EXPECT_EQ(Spawner().GetDropItem(DropItem::Kind::Garbage, instanceID), nullptr);
    EXPECT_FALSE(item->gameObject().activeSelf());
    SpriteObject* again = Spawner().SpawnDropItem(DropItem::Kind::Garbage, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(again, item);

    // None is a kind without a map or a pool, and both calls answer null for it.
    EXPECT_EQ(Spawner().GetDropItems(DropItem::Kind::None), nullptr);
    EXPECT_EQ(Spawner().SpawnDropItem(DropItem::Kind::None, {}), nullptr);
}

TEST_F(LoadedObjectManagerTest, PreloadedObjectsComeFromTheirEntrysPoolAndAMissingEntrySpawnsNothing) {
    SpriteObject* product =
        Spawner().SpawnPreloaded(PreloadContainer::Code::FSProduct, {3.0f, 4.0f, 0.0f}, "SpawnFSProduct");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->gameObject().Name(), "FSProduct");
    EXPECT_EQ(product->Position(), (engine::Vector2{3.0f, 4.0f}));
    const int instanceID = product->InstanceID();
    EXPECT_EQ(Spawner().GetPreloaded(instanceID), product);
    product->End();
    EXPECT_EQ(Spawner().GetPreloaded(instanceID), nullptr);

    // Removes the entry from the list the spawner looks its codes up in, so the spawn below fails
    // at that lookup. The log gives the code as a number, 2 for FishInTank.
    std::erase_if(Spawner().preloadContainer.list,
                  [](const PreloadContainer::Data& entry) { return entry.code == PreloadContainer::Code::FishInTank; });
    EXPECT_EQ(Spawner().SpawnFishInTank(200501, 1, {}), nullptr);
    EXPECT_TRUE(Logged("LoadedObjectManager::SpawnFishInTank: 오브젝트를 찾을 수 없습니다. code=2"));
}

} // namespace
