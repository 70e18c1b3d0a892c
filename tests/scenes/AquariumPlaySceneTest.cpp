#include "scenes/PlaySceneFixture.h"

#include "game/data/StorageContainer.h"
#include "game/objects/aquarium/AQFishTank.h"
#include "game/objects/aquarium/FishInTank.h"
#include "game/scenes/world/WorldManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int kRoundTank = 300501;
constexpr int kTankSlot = static_cast<int>(FacilityLayout::Code::AQ_FishTank);
constexpr int kGoldfish = 200501;
constexpr int kClownfish = 200502;

// The fish swimming in the play scene, counted by the stored record each stands for.
std::map<int, int> FishByRecord() {
    std::map<int, int> fish;
    for (FishInTank* one : engine::FindObjectsOfType<FishInTank>())
        if (one->gameObject().activeInHierarchy())
            ++fish[one->StorageDataID()];
    return fish;
}

TEST_F(PlaySceneTest, TheAquariumsTankShowsOneFishPerStoredFishAcrossItsReloads) {
    LoadPlayScene();
    ASSERT_TRUE(RunUntilPlaying());
    WorldStorage& tank = Data().Storages()->World();
    const int first = tank.AddFishInTank(kGoldfish, 3);
    const int second = tank.AddFishInTank(kClownfish, 3);
    EXPECT_TRUE(FishByRecord().empty()) << "no tank stands in the aquarium yet";

    // Placing the tank loads its slot, which spawns the stored fish; a reload of the slot spawns none twice.
    ASSERT_TRUE(Data().Storages()->Facility().CollectFacility(FacilityLayout::Code::AQ_FishTank, kRoundTank,
                                                              Managed::CollectHow::Test));
    for (int reload = 0; reload < 2; ++reload) {
        engine::Runtime::RunFrames(2);
        ASSERT_NE(dynamic_cast<AQFishTank*>(WorldManager::Instance()->GetFacility(kTankSlot)), nullptr);
        EXPECT_EQ(FishByRecord(), (std::map<int, int>{{first, 1}, {second, 1}})) << "reload " << reload;
        WorldManager::Instance()->ReloadFacility(kTankSlot);
    }

    // A new scene builds the world again with the tank standing: the same fish, once each.
    PlaySceneMain* old = &Main();
    old->GoHome();
    ASSERT_TRUE(RunUntilReloadedAndPlaying(old));
    EXPECT_EQ(FishByRecord(), (std::map<int, int>{{first, 1}, {second, 1}}));
}

} // namespace
