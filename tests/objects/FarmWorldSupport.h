#pragma once

#include "scenes/WorldTestSupport.h"

#include "game/data/settings/PreloadContainer.h"
#include "game/data/settings/SettingsAsset.h"
#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/objects/facility/FacilityObject.h"
#include "game/scenes/AnimalManager.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/world/WorldLayoutBuilder.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"

#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sprite/SpriteAssetLoaders.h"
#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"
#include "vantor/ObjectPool/ObjectPool.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

// The shipped world over a preferences file, as the play scene builds it, with the animals' pools, the animal
// manager and the parameter sums. Restart() ends the process state and builds everything again from the file alone,
// the way a new start of the game finds it. Before each start `prepare` may change the player's data (it runs after
// the storages load and before the world does).
class FarmWorldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        path = ::testing::TempDir() + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(::getpid()) + "_farm.db";
        std::remove(path.c_str());
        ASSERT_TRUE(engine::PlayerPrefs::Open(path).ok);
    }

    void TearDown() override {
        engine::WallClock::ResetSource();
        engine::Runtime::Shutdown();
        engine::PlayerPrefs::Close();
        std::remove(path.c_str());
        EngineTest::TearDown();
    }

    void Start() {
        app = WorldTestApp{};
        app.Build(false);
        ASSERT_TRUE(engine::Assets::Initialize());
        engine::RegisterSpriteAssetLoaders();
        WorldLayoutBuilder::Register();
        WorldObjectBuilders::Register();
        if (prepare)
            prepare();

        engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
        ui = engine::GameObject::Create("PlayUI")->AddComponent<PlayUIStandIn>();
        ui->closeAtEndOfFrame = false;
        parameters = engine::GameObject::Create("CumulativeParameters")->AddComponent<CumulativeParameters>();
        parameters->Initialize();
        animals = engine::GameObject::Create("AnimalManager")->AddComponent<AnimalManager>();
        objects = engine::GameObject::Create("LoadedObjectManager")->AddComponent<LoadedObjectManager>();
        objects->preloadContainer = SettingsAsset::Load<PreloadContainer>().second;
        for (const PreloadContainer::Data& data : objects->preloadContainer.list)
            if (data.code == PreloadContainer::Code::MovableMark || data.code == PreloadContainer::Code::LayoutMenu)
                objects->Load(data.name, LoadedObjectManager::TemplateOf(data.objectTemplate), 1);
        for (const auto& row : app.manager->Tables()->Animal().GetList())
            if (row)
                objects->Load(row->assetReference, row->assetReference, nullptr);

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::MainCameraTag);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(10.0f);

        engine::GameObject* worldObject = WorldLayoutBuilder::Instantiate(std::string(WorldLayoutBuilder::WorldKey));
        ASSERT_NE(worldObject, nullptr);
        world = worldObject->GetComponent<WorldManager>();
        ASSERT_NE(world, nullptr);
        engine::Runtime::Step();
        animals->Initialize();
        world->Load();
        for (Area* area : world->areas)
            area->Initialize();
        Settle();
    }

    // Saves as the auto-save would, then quits and starts again from the file.
    void Restart(bool saveFirst = true) {
        if (saveFirst)
            app.manager->Save(false);
        engine::Runtime::Shutdown();
        ASSERT_TRUE(engine::PlayerPrefs::Close());
        engine::Runtime::ResetAll();
        ASSERT_TRUE(engine::PlayerPrefs::Open(path).ok);
        Start();
    }

    // Lets the sprite libraries' loads and the flows' one-frame steps finish.
    static void Settle() { engine::Runtime::RunFrames(3); }
    static void RunSeconds(double seconds) { engine::Runtime::RunFor(engine::Runtime::Seconds{seconds}); }
    // The wall clock stands at `unixSeconds` until moved again.
    static void SetWallClock(std::int64_t unixSeconds) {
        engine::WallClock::SetSource(
            [unixSeconds] { return std::chrono::system_clock::time_point{std::chrono::seconds{unixSeconds}}; });
    }

    FacilityStorage& Facilities() { return app.storages->Facility(); }
    template <class T> T* FacilityAs(FacilityLayout::Code code) const {
        return dynamic_cast<T*>(world->GetFacility(static_cast<int>(code)));
    }
    // Buys the facility into its slot and lets its flow settle.
    template <class T> T* Place(FacilityLayout::Code code, int facilityID) {
        EXPECT_TRUE(Facilities().CollectFacility(code, facilityID, Managed::CollectHow::Test));
        Settle();
        T* facility = FacilityAs<T>(code);
        EXPECT_NE(facility, nullptr);
        EXPECT_TRUE(facility && facility->IsValid());
        return facility;
    }
    bool Confirm(std::string_view panel, bool yes = true) {
        return ui->Close(panel, Vantor::UI::UIConfirmPanel::Results{yes});
    }

    std::string path;
    std::function<void()> prepare;
    WorldTestApp app;
    PlayUIStandIn* ui = nullptr;
    CumulativeParameters* parameters = nullptr;
    AnimalManager* animals = nullptr;
    LoadedObjectManager* objects = nullptr;
    engine::Camera* camera = nullptr;
    WorldManager* world = nullptr;
};
