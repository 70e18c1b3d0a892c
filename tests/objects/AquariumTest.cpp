/*
 * Checks a fish tank against the stored fish records behind it: one swimming fish per record, a
 * visit that costs one record a life and pays, and an empty tank that seats visitors for nothing.
 * The fixture wires seat, tank, slot and area by hand and loads the tank without any fish. A test
 * then adds records to the world data, lets the tank or the spawner turn them into objects, and
 * runs frames. Records and objects are looked at separately, because a fish may still be fading
 * after its record is gone.
 */
#include "objects/VisitorTestSupport.h"

#include "game/objects/BaseBalloon.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/aquarium/AQFishTank.h"
#include "game/objects/aquarium/FishInTank.h"
#include "game/objects/visitor/AquariumVisitor.h"
#include "game/scenes/world/area/Aquarium.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <vector>

namespace {

constexpr int kPip = 601016;
constexpr int kRoundTank = 300501;
constexpr int kGoldfish = 200501;
constexpr int kClownfish = 200502;
constexpr int kTetra = 200503;

// The flower shop of the visitor field beside an aquarium whose slot 701 holds the fish tank with one visitor seat,
// two fish-tank placements and the fish pool of the shipped template. The flower shop has no portals, so a walk
// from it to the aquarium fails; a visitor spawned in the aquarium walks to the tank.
class AquariumTest : public VisitorFieldTest {
protected:
    static constexpr engine::Vector2 kAquariumEntrance{30.0f, -6.0f};
    static constexpr engine::Vector2 kTank{30.0f, 4.0f};
    static constexpr std::array<engine::Vector2, 2> kTankPlaces{engine::Vector2{28.0f, 5.0f},
                                                                engine::Vector2{32.0f, 5.0f}};

    void SetUp() override {
        VisitorFieldTest::SetUp();
        {
            engine::SpawnBatch batch;
            auto* slotObject = engine::GameObject::Create("Layout_701");
            auto* slot = slotObject->AddComponent<FacilityLayoutObject>();
            slot->layoutCode = FacilityLayout::Code::AQ_FishTank;
            auto* tankObject = engine::GameObject::Create("Facility", slotObject);
            tankObject->transform().SetPosition({kTank.x, kTank.y, 0.0f});
            tank = tankObject->AddComponent<AQFishTank>();
            tankSeat = engine::GameObject::Create("VisitorSeat", tankObject)->AddComponent<Seat>();
            tankSeat->ownerType = Seat::OwnerType::Visitor;
            // Two units below the tank, which puts the seat at (30, 2), on the entrance's side.
            tankSeat->transform().SetLocalPosition({0.0f, -2.0f, 0.0f});
            tank->seats = {tankSeat};
            slot->facility = tank;

            auto* go = engine::GameObject::Create("Aquarium");
            go->AddComponent<AreaLayout>()->areaCode = Managed::AreaCode::Aquarium;
            aquarium = go->AddComponent<Aquarium>();
            aquarium->facilityLayouts = {slot};
            aquarium->gateContainer.trEntrance = kAquariumEntrance;
            world->areas = {shop, aquarium};
            for (engine::Vector2 place : kTankPlaces)
                Place(static_cast<int>(Placement::Code::FishTank_Position), place);
        }
        Preload("FishInTank", PreloadContainer::Code::FishInTank, "World/FishInTank");
        engine::Runtime::RunFrames(1);

        // The row is looked up by area and slot code together. A failed assertion here ends SetUp,
        // and the test body is then not run, so no test meets an unloaded tank.
        const auto layout = app.manager->Tables()->FacilityLayout().GetUnit(Managed::AreaCode::Aquarium,
                                                                            FacilityLayout::Code::AQ_FishTank);
        ASSERT_TRUE(layout);
        ASSERT_TRUE(tank->Load(*layout, kRoundTank, kTank, false));
    }

    // The fish in the tank, by the stored record each stands for.
    std::map<int, std::vector<FishInTank*>> SwimmingFish() const {
        // Grouping by record rather than counting fish lets a test see a second fish for one
        // record. Inactive objects are skipped, so fish that went back to the pool do not count.
        std::map<int, std::vector<FishInTank*>> fish;
        for (FishInTank* one : engine::FindObjectsOfType<FishInTank>())
            if (one->gameObject().activeInHierarchy())
                fish[one->StorageDataID()].push_back(one);
        return fish;
    }

    bool NearATankPlace(engine::Vector2 point) const {
        // The radius comes from the play settings, so the check follows a change there. The extra
        // 0.01 absorbs float rounding for a fish right on the rim.
        const float radius = app.manager->Settings()->Play().fishTank.radiusRandomPosition;
        return std::any_of(kTankPlaces.begin(), kTankPlaces.end(),
                           [&](engine::Vector2 place) { return (point - place).Magnitude() <= radius + 0.01f; });
    }

    AquariumVisitor* SpawnIn(Managed::AreaCode areaCode) {
        return SpawnVisitor<AquariumVisitor>(kPip, Visitor::CallType::None, areaCode);
    }

    Aquarium* aquarium = nullptr;
    AQFishTank* tank = nullptr;
    Seat* tankSeat = nullptr;
};

TEST_F(AquariumTest, ATankSpawnsOneFishPerStoredRecordAndNeverASecondForARecordAlreadySwimming) {
    // The second argument is the number of lives, and the returned id names the stored record,
    // which is what ties a fish object to its data.
    const int first = World().AddFishInTank(kGoldfish, 3);
    const int second = World().AddFishInTank(kClownfish, 3);
    const int third = World().AddFishInTank(kTetra, 3);
    // The display popup spawns the fish it adds at once, before the tank is (re)initialised.
    ASSERT_NE(spawner->SpawnFishInTank(kClownfish, second, {kTankPlaces[0].x, kTankPlaces[0].y, 0.0f}), nullptr);

    // In the first round one record already has its fish and two have none; in the second all
    // three are swimming. Both must end with three fish, so initialising again adds nothing.
    for (int round = 0; round < 2; ++round) {
        tank->Initialize(0.0f);
        const auto fish = SwimmingFish();
        // The map's size counts records with a fish, while the size under one id counts the fish
        // of that record. A duplicate would pass the first check and fail the second.
        ASSERT_EQ(fish.size(), 3u) << "round " << round;
        for (int dataID : {first, second, third}) {
            ASSERT_EQ(fish.at(dataID).size(), 1u) << "record " << dataID << ", round " << round;
            EXPECT_TRUE(NearATankPlace(fish.at(dataID).front()->Position())) << "record " << dataID;
        }
        EXPECT_EQ(fish.at(third).front()->ProductRow()->id, kTetra);
    }
}

TEST_F(AquariumTest, AFishIsMirroredExactlyWhileItSwimsRight) {
    const int dataID = World().AddFishInTank(kGoldfish, 3);
    struct Case {
        float fromX;
        bool right;
    };
    // Every point of the tank lies between x 26.5 and 33.5.
    for (const Case& c : {Case{20.0f, true}, Case{40.0f, false}}) {
        // The tank's range is the outer places' x moved out by 1.5: 28 - 1.5 = 26.5 and 32 + 1.5 =
        // 33.5. From 20 any target lies to the right, from 40 any lies to the left, so a random
        // target cannot change the result.
        FishInTank* fish = spawner->SpawnFishInTank(kGoldfish, dataID, {c.fromX, 5.0f, 0.0f});
        ASSERT_NE(fish, nullptr);
        // Sets the fish swimming at once; left alone it could still be idling when the two frames
        // are over.
        fish->SetFlow(FishInTank::Flow::Move);
        engine::Runtime::RunFrames(2);
        EXPECT_EQ(fish->CurrentFlow(), FishInTank::Flow::Move);
        EXPECT_EQ(fish->Direction().right, c.right) << "from x " << c.fromX;
        EXPECT_EQ(fish->MainSpriteSet()->GetFlipX(), c.right) << "from x " << c.fromX;
        EXPECT_TRUE(fish->IsMoving());
        // Both cases use the same record, so this fish is ended before the next one is spawned for
        // it.
        fish->End();
    }
}

TEST_F(AquariumTest, AVisitTakesOneLifeFromTheFirstFishWhoseFishFadesOutAtNone) {
    const int first = World().AddFishInTank(kGoldfish, 1);
    const int second = World().AddFishInTank(kClownfish, 5);
    tank->Initialize(0.0f);
    FishInTank* leaving = spawner->FindFishInTank(first);
    FishInTank* staying = spawner->FindFishInTank(second);
    ASSERT_NE(leaving, nullptr);
    ASSERT_NE(staying, nullptr);
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(leaving->CurrentFlow(), FishInTank::Flow::Idle);

    AquariumVisitor* visitor = SpawnIn(Managed::AreaCode::Aquarium);
    ASSERT_NE(visitor, nullptr);
    EXPECT_TRUE(tankSeat->IsReserved());
    EXPECT_EQ(visitor->CurrentState(), AquariumVisitor::State::MoveToTarget);
    // Turning to ExitWorld marks the end of the visit: by then the life is taken, the payment laid
    // and the seat free. The limit is 2000 frames of 0.05 s, or 100 s of game time.
    ASSERT_TRUE(engine::Runtime::RunUntil(
        [&] { return visitor->MoveParams().nextStateAfterMove == AquariumVisitor::State::ExitWorld; }, 2000,
        std::chrono::duration<double>(0.05)));

    EXPECT_EQ(World().GetFishInTank(first), nullptr) << "its last life was taken";
    ASSERT_NE(World().GetFishInTank(second), nullptr);
    EXPECT_EQ(World().GetFishInTank(second)->life, 5) << "only the first fish pays";
    EXPECT_EQ(PaymentsOnTheField(), 1) << "the tank held fish when the visit paid";
    EXPECT_TRUE(tankSeat->IsEmpty());
    auto* balloon = dynamic_cast<BaseBalloon*>(visitor->Balloon());
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->ButtonImage()->sprite(), BaseBalloon::EmotionSprite(EmotionalBalloon::Code::Satisfied));

    // The emptied record's fish fades out over a second, then goes back to its pool; the other keeps swimming.
    EXPECT_TRUE(leaving->IsEnding());
    // An ending fish is no longer found by its record, though its object is still active and
    // fading.
    EXPECT_EQ(spawner->FindFishInTank(first), nullptr);
    // 0.5 s falls inside the one-second fade, and 0.7 s more makes 1.2 s, just past it.
    engine::Runtime::RunFor(std::chrono::duration<double>(0.5), std::chrono::duration<double>(0.05));
    EXPECT_TRUE(leaving->gameObject().activeSelf()) << "still fading";
    engine::Runtime::RunFor(std::chrono::duration<double>(0.7), std::chrono::duration<double>(0.05));
    EXPECT_FALSE(leaving->gameObject().activeSelf());
    EXPECT_EQ(spawner->GetPreloaded(leaving->InstanceID()), nullptr);
    EXPECT_TRUE(staying->gameObject().activeSelf());
    EXPECT_FALSE(staying->IsEnding());
    EXPECT_EQ(spawner->FindFishInTank(second), staying);
}

TEST_F(AquariumTest, AnEmptyTankStillSeatsVisitorsButPaysNothing) {
    const Facility::Parameter* row = tank->GetParameter(Facility::Parameter::Code::Afterpayment);
    ASSERT_NE(row, nullptr);
    // If the row carried no item of its own, the checks on the empty tank below would prove
    // nothing.
    ASSERT_NE(row->item.code, Managed::Code::None);
    const Facility::Parameter* empty = tank->GetAfterpaymentParameter();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->value, row->value) << "the visitor sits just as long";
    EXPECT_EQ(empty->item.code, Managed::Code::None);
    EXPECT_EQ(empty->item.amount, 0);

    World().AddFishInTank(kGoldfish, 2);
    const Facility::Parameter* full = tank->GetAfterpaymentParameter();
    EXPECT_EQ(full->item.code, row->item.code);
    EXPECT_EQ(full->item.amount, row->item.amount);
}

TEST_F(AquariumTest, AVisitorWhoseWalkToTheTankFailsGivesItsSeatBack) {
    World().AddFishInTank(kGoldfish, 3);
    // The flower shop has no portal: the walk to the aquarium fails at once.
    AquariumVisitor* visitor = SpawnIn(Managed::AreaCode::FlowerShop);
    ASSERT_NE(visitor, nullptr);
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Logged("Fail - (NoGate)"); }, 30));
    EXPECT_EQ(visitor->CurrentState(), AquariumVisitor::State::MoveToTarget) << "it stays where the walk failed";
    EXPECT_TRUE(tankSeat->IsEmpty()) << "the seat is free for the next visitor";

    // With no free seat a called visitor goes back to its pool at once, never seen walking.
    tankSeat->Reserve(visitor);
    // The first visitor is still on the field, so the count is compared with its earlier value and
    // not with zero.
    const int before = spawner->VisitorCount();
    EXPECT_EQ(SpawnIn(Managed::AreaCode::Aquarium), nullptr);
    EXPECT_EQ(spawner->VisitorCount(), before);
}

} // namespace
