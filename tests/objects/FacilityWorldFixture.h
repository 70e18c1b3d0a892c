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
#include "engine/sprite/SpriteAssetLoaders.h"
#include "engine/time/Runtime.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The shipped world as the play scene builds it: its areas and slots from the content, the object manager with the
// pools of the flower, the movable mark and the layout menu, a main camera over the flower shop and the interface's
// stand-in, whose panels the tests close themselves. Every slot is loaded and initialised. With `withAnimals` the
// world also has the parameter sums, the animal manager and the animals' pools, as the farm needs.
class FacilityWorldBase : public EngineTest {
protected:
    // Builds the world over the player's data: in memory, or from the preferences store already opened. `prepare`
    // runs after the storages load and before the world does.
    void BuildWorld(bool inMemory, bool withAnimals) {
        app = WorldTestApp{};
        app.Build(inMemory);
        ASSERT_TRUE(engine::Assets::Initialize());
        engine::RegisterSpriteAssetLoaders();
        WorldLayoutBuilder::Register();
        WorldObjectBuilders::Register();
        if (prepare)
            prepare();

        engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
        ui = engine::GameObject::Create("PlayUI")->AddComponent<PlayUIStandIn>();
        ui->closeAtEndOfFrame = false;
        if (withAnimals) {
            parameters = engine::GameObject::Create("CumulativeParameters")->AddComponent<CumulativeParameters>();
            parameters->Initialize();
            animals = engine::GameObject::Create("AnimalManager")->AddComponent<AnimalManager>();
        }
        objects = engine::GameObject::Create("LoadedObjectManager")->AddComponent<LoadedObjectManager>();
        objects->preloadContainer = SettingsAsset::Load<PreloadContainer>().second;
        for (const PreloadContainer::Data& data : objects->preloadContainer.list)
            if (data.code == PreloadContainer::Code::FSProduct || data.code == PreloadContainer::Code::MovableMark ||
                data.code == PreloadContainer::Code::LayoutMenu)
                objects->Load(data.name, LoadedObjectManager::TemplateOf(data.objectTemplate), 1);
        if (withAnimals)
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
        if (animals)
            animals->Initialize();
        world->Load();
        for (Area* area : world->areas)
            area->Initialize();
        Settle();
    }

    // Lets the sprite libraries' loads and the flows' one-frame steps finish.
    static void Settle() { engine::Runtime::RunFrames(3); }

    FacilityStorage& Facilities() { return app.storages->Facility(); }
    FacilityObject* FacilityAt(FacilityLayout::Code code) const { return world->GetFacility(static_cast<int>(code)); }
    template <class T> T* FacilityAs(FacilityLayout::Code code) const { return dynamic_cast<T*>(FacilityAt(code)); }
    // The screen point over a world point.
    engine::Vector2 Screen(engine::Vector2 worldPoint) const {
        const engine::Vector3 s = camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0.0f});
        return {s.x, s.y};
    }

    std::function<void()> prepare;
    WorldTestApp app;
    PlayUIStandIn* ui = nullptr;
    CumulativeParameters* parameters = nullptr;
    AnimalManager* animals = nullptr;
    LoadedObjectManager* objects = nullptr;
    engine::Camera* camera = nullptr;
    WorldManager* world = nullptr;
};

// The world with a new player's data kept in memory, built before each test.
class FacilityWorldTest : public FacilityWorldBase {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildWorld(true, false);
    }
};
