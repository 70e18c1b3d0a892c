#pragma once

#include "engine/EngineTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/SpriteObject.h"
#include "game/objects/delivery/IDeliveryStaff.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/tables/TableContainer.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "engine/time/WallClock.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A delivery staff member that only says whether it is free and records where it was sent.
class FakeDeliveryStaff : public SpriteObject, public IDeliveryStaff {
public:
    bool workable = true;
    // (isWork, orderID) of every walk asked for.
    std::vector<std::pair<bool, int>> moves;

    bool IsWorkable() const override { return workable; }
    void MoveToTarget(bool isWork, int orderID) override {
        moves.emplace_back(isWork, orderID);
        // Out on a delivery a staff member is busy until its reward is taken.
        workable = false;
    }
};

// The player's data on the shipped tables, the interface stand-in waiting for the test, the object pool and the
// loaded-object manager with the farm's two delivery staff as fakes, and the delivery manager. The device clock is
// fixed at `now` and moves only when the test moves it.
class DeliveryTest : public EngineTest {
protected:
    static constexpr DeliveryOrder::Category kBouquet = DeliveryOrder::Category::Bouquet;
    static constexpr Staff::Code kFirst = Staff::Code::FA_Delivery1;
    static constexpr Staff::Code kSecond = Staff::Code::FA_Delivery2;

    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        FixClock();
        BuildApp();
    }

    void FixClock() {
        engine::WallClock::SetSource([this] { return engine::WallClock::TimePoint(std::chrono::seconds(now)); });
    }

    void BuildApp() {
        data = AppDataManager::CreateFromContent();
        ASSERT_TRUE(data->Initialize());
        tables = data->Tables();
        storages = data->Storages();
        ui = engine::GameObject::Create("UI")->AddComponent<PlayUIStandIn>();
        ui->closeAtEndOfFrame = false;

        auto* pool = engine::GameObject::Create("Pool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
        engine::ObjectTemplates::RegisterBuilder(
            "TestDeliveryStaff", [](const engine::JsonValue&, engine::GameObject* parent) -> engine::GameObject* {
                engine::GameObject* object = engine::GameObject::Create("TestDeliveryStaff", parent);
                object->AddComponent<FakeDeliveryStaff>();
                return object;
            });
        auto fake = std::make_shared<engine::ObjectTemplate>();
        fake->builder = "TestDeliveryStaff";
        for (Staff::Code code : {kFirst, kSecond})
            pool->CreatePool(tables->Staff().GetUnit(code)->template_, fake, 1);
        objects = engine::GameObject::Create("LoadedObjectManager")->AddComponent<LoadedObjectManager>();
        deliveries = engine::GameObject::Create("DeliveryManager")->AddComponent<DeliveryManager>();
    }

    // The fake spawned for the code, registered with the delivery manager as a delivery staff member does.
    FakeDeliveryStaff* Spawn(Staff::Code code) {
        objects->SpawnStaffMember(code, 0);
        deliveries->RegisterStaff(kBouquet, code);
        return dynamic_cast<FakeDeliveryStaff*>(objects->GetStaff(code));
    }

    DeliveryOrderStorage& Orders() { return storages->DeliveryOrder(); }
    const std::vector<DeliveryOrderStorage::OrderData>& Board() { return *Orders().GetOrders(kBouquet); }
    std::vector<int> BoardIDs() {
        std::vector<int> ids;
        for (const auto& order : Board())
            ids.push_back(order.orderID);
        return ids;
    }
    int RequiredTime(int orderID) const { return tables->DeliveryOrder().GetUnit(kBouquet, orderID)->requiredTime; }

    // A fixed instant: 2026-06-15 12:00 UTC.
    std::int64_t now = 1781524800;
    TableContainer* tables = nullptr;
    StorageContainer* storages = nullptr;
    AppDataManager* data = nullptr;
    PlayUIStandIn* ui = nullptr;
    LoadedObjectManager* objects = nullptr;
    DeliveryManager* deliveries = nullptr;
};
