#pragma once

#include "scenes/DropFieldTestSupport.h"

#include "game/objects/environment/Seat.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/objects/visitor/VisitorObject.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/FlowerShop.h"
#include "game/tables/FacilityLayoutTable.h"

#include "engine/core/SpawnBatch.h"

#include <functional>

// The drop field with a flower shop to walk in: its entrance and exit gates, its entrance line and one sale stand
// of the shipped display stand in slot 101 with a staff seat and a visitor seat; visitors come from their real
// templates through the spawner.
class VisitorFieldTest : public DropFieldTest {
protected:
    static constexpr engine::Vector2 kEntrance{-8.0f, 0.0f};
    static constexpr engine::Vector2 kExit{8.0f, 0.0f};
    static constexpr engine::Vector2 kLine{-4.0f, 0.0f};
    static constexpr engine::Vector2 kStand{2.0f, 2.0f};
    static constexpr int kGrandmaMartha = 601001;
    static constexpr int kDisplayStand = 300101;

    void SetUp() override {
        DropFieldTest::SetUp();
        engine::SpawnBatch batch;
        line = engine::GameObject::Create("EntranceLine")->AddComponent<WaitingLine>();
        line->transform().SetPosition({kLine.x, kLine.y, 0.0f});
        line->lineSpacing = {-0.5f, 0.0f};

        auto* slotObject = engine::GameObject::Create("Layout_101");
        auto* slot = slotObject->AddComponent<FacilityLayoutObject>();
        slot->layoutCode = FacilityLayout::Code::FS_SaleStand1;
        auto* standObject = engine::GameObject::Create("Facility", slotObject);
        standObject->transform().SetPosition({kStand.x, kStand.y, 0.0f});
        stand = standObject->AddComponent<FSSaleStand>();
        staffSeat = engine::GameObject::Create("StaffSeat", standObject)->AddComponent<Seat>();
        staffSeat->ownerType = Seat::OwnerType::Staff;
        visitorSeat = engine::GameObject::Create("VisitorSeat", standObject)->AddComponent<Seat>();
        visitorSeat->ownerType = Seat::OwnerType::Visitor;
        visitorSeat->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        stand->seats = {staffSeat, visitorSeat};
        slot->facility = stand;

        auto* go = engine::GameObject::Create("FlowerShop");
        go->AddComponent<AreaLayout>()->areaCode = Managed::AreaCode::FlowerShop;
        shop = go->AddComponent<FlowerShop>();
        shop->entranceLine = line;
        shop->facilityLayouts = {slot};
        shop->gateContainer.trEntrance = kEntrance;
        shop->gateContainer.trExit = kExit;
        world->areas = {shop};
    }

    // Loads the shipped display stand into slot 101, as the shop does at start.
    void LoadStand() {
        const auto layout = app.manager->Tables()->FacilityLayout().GetUnit(Managed::AreaCode::FlowerShop,
                                                                            FacilityLayout::Code::FS_SaleStand1);
        ASSERT_TRUE(layout);
        ASSERT_TRUE(stand->Load(*layout, kDisplayStand, kStand, false));
    }

    // A visitor of that row from its pool, spawned in the area; none when the spawn failed.
    template <class T = VisitorObject>
    T* SpawnVisitor(int visitorID, Visitor::CallType callType = Visitor::CallType::Manual,
                    Managed::AreaCode areaCode = Managed::AreaCode::FlowerShop,
                    LoadedObjectManager::Initializer initialize = nullptr) {
        bool answered = false;
        int instanceID = 0;
        spawner->SpawnVisitor(
            areaCode, visitorID, callType,
            [&](bool success, int id) {
                answered = true;
                instanceID = success ? id : 0;
            },
            std::move(initialize));
        engine::Runtime::RunUntil([&] { return answered; }, 120);
        return instanceID != 0 ? dynamic_cast<T*>(spawner->GetVisitor(instanceID)) : nullptr;
    }

    // Takes every drop point (2001 to 2023) out of the world, as in a world whose layout has none.
    static void RemoveDropPoints() {
        for (PlacementObject* placement : engine::FindObjectsOfType<PlacementObject>()) {
            const int code = static_cast<int>(placement->PlacementCode());
            if (code >= static_cast<int>(Placement::Code::DropPlacement_Start) &&
                code <= static_cast<int>(Placement::Code::DropPlacement_End))
                engine::Object::Destroy(&placement->gameObject());
        }
        engine::Runtime::RunFrames(1);
    }

    int PaymentsOnTheField() const { return static_cast<int>(spawner->GetDropItems(DropItem::Kind::Payment)->size()); }

    WaitingLine* line = nullptr;
    FlowerShop* shop = nullptr;
    FSSaleStand* stand = nullptr;
    Seat* staffSeat = nullptr;
    Seat* visitorSeat = nullptr;
};
