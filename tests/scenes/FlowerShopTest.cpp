/*
 * Tests how the flower shop queues called buyers and releases them to a spawner, in a small world
 * wired by hand with one sale stand, one entrance line and a fake spawner. AddWaitingVisitor puts
 * a call both in the shop's queue and in the stored world data, while ResetWaitingVisitor sets the
 * queue; the world's one-second tick then hands the front call to the spawner if the line has
 * room. Queue and stored list are checked apart because they part ways on a failed spawn or a
 * missing row. WorldManager::Initialize already runs one tick, so the expected spawns count from
 * there.
 */
#include "scenes/WorldTestSupport.h"

#include "game/objects/environment/IHolder.h"
#include "game/objects/environment/Seat.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FacilityLayoutObject.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/FlowerShop.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Managed::AreaCode;
using Visitor::Call;
using Visitor::CallType;
using Seconds = engine::Runtime::Seconds;

// Flower buyer rows of the shipped visitor table, a disrupter's row and an id without a row.
constexpr int kMartha = 601001;
constexpr int kToby = 601002;
constexpr int kHana = 601003;
constexpr int kDisrupter = 601011;
constexpr int kNoRow = 609999;

// Something to occupy a place in the line. Its instances share the id 1, yet two of them count as
// two in the line.
class Holder : public IHolder {
public:
    int HolderID() const override { return 1; }
};

class FlowerShopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
        // The limit that the test of the waiting limit works out its sums against.
        app.settings->play.maxWaitingVisitor = 5;
        // Lives until SetUp returns, so it spans both the creation of the components and the
        // wiring of their fields, which follows AddComponent.
        engine::SpawnBatch batch;
        world = engine::GameObject::Create("World")->AddComponent<WorldManager>();
        spawner = engine::GameObject::Create("Spawner")->AddComponent<FakeSpawner>();
        line = engine::GameObject::Create("EntranceLine")->AddComponent<WaitingLine>();
        // One holder fills the line. The fake spawner puts nobody into it, so it stays empty
        // unless a test enters a holder itself.
        line->capacity = 1;

        auto* standObject = engine::GameObject::Create("SaleStand1");
        stand = standObject->AddComponent<FSSaleStand>();
        staffSeat = engine::GameObject::Create("StaffSeat", standObject)->AddComponent<Seat>();
        staffSeat->ownerType = Seat::OwnerType::Staff;
        visitorSeat = engine::GameObject::Create("VisitorSeat", standObject)->AddComponent<Seat>();
        visitorSeat->ownerType = Seat::OwnerType::Visitor;
        // The staff seat comes first, so a search for a visitor seat has to look at the owner type
        // and cannot just take the first free one.
        stand->seats = {staffSeat, visitorSeat};
        // The slot ties the layout code to the stand; the seat test stores a facility under this
        // code and expects the stand to become valid.
        auto* slot = engine::GameObject::Create("Slot101")->AddComponent<FacilityLayoutObject>();
        slot->layoutCode = FacilityLayout::Code::FS_SaleStand1;
        slot->facility = stand;

        auto* go = engine::GameObject::Create("FlowerShop");
        go->AddComponent<AreaLayout>()->areaCode = AreaCode::FlowerShop;
        shop = go->AddComponent<FlowerShop>();
        shop->entranceLine = line;
        shop->facilityLayouts = {slot};
        world->areas = {shop};
    }

    // Lists spawn attempts, failed ones included, so a retried call appears once for each try.
    std::vector<int> SpawnedIDs() const {
        std::vector<int> ids;
        for (const auto& s : spawner->spawns)
            ids.push_back(s.visitorID);
        return ids;
    }
    std::vector<int> QueuedIDs() const {
        std::vector<int> ids;
        for (const Call& c : shop->WaitingVisitors())
            ids.push_back(c.id);
        return ids;
    }
    std::vector<int> StoredIDs() const {
        std::vector<int> ids;
        for (const Call& c : app.storages->World().Data().calledFlowerBuyers)
            ids.push_back(c.id);
        return ids;
    }
    // Ten frames of 0.1 seconds, long enough for one world tick.
    static void OneTick() { engine::Runtime::RunFor(Seconds(1.0), Seconds(0.1)); }

    WorldTestApp app;
    WorldManager* world = nullptr;
    FakeSpawner* spawner = nullptr;
    WaitingLine* line = nullptr;
    FlowerShop* shop = nullptr;
    FSSaleStand* stand = nullptr;
    Seat* staffSeat = nullptr;
    Seat* visitorSeat = nullptr;
};

TEST_F(FlowerShopTest, OneQueuedCallSpawnsPerTickInOrderWhileTheEntranceLineHasRoom) {
    shop->ResetWaitingVisitor({{kMartha, CallType::Manual}, {kToby, CallType::Ad}, {kHana, CallType::Staff}});
    world->Initialize(AreaCode::FlowerShop);
    EXPECT_EQ(SpawnedIDs(), (std::vector<int>{kMartha})) << "the tick inside Initialize releases one";
    EXPECT_EQ(spawner->spawns[0].areaCode, AreaCode::FlowerShop);
    EXPECT_EQ(spawner->spawns[0].callType, CallType::Manual);

    OneTick();
    EXPECT_EQ(SpawnedIDs(), (std::vector<int>{kMartha, kToby}));
    // The first of these two ticks releases the third call; the second finds the queue empty and
    // must add nothing.
    OneTick();
    OneTick();
    EXPECT_EQ(SpawnedIDs(), (std::vector<int>{kMartha, kToby, kHana}));
    EXPECT_EQ(spawner->spawns[2].callType, CallType::Staff);
}

TEST_F(FlowerShopTest, AFullEntranceLineHoldsTheQueueBack) {
    Holder waiting;
    line->Enter(&waiting);
    shop->ResetWaitingVisitor({{kMartha, CallType::Manual}});
    world->Initialize(AreaCode::FlowerShop);
    OneTick();
    EXPECT_TRUE(spawner->spawns.empty());
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kMartha}));

    // Leaving frees the single place, and the next tick releases the call that was held back.
    line->Leave(&waiting);
    OneTick();
    EXPECT_EQ(SpawnedIDs(), (std::vector<int>{kMartha}));
    EXPECT_TRUE(shop->WaitingVisitors().empty());
}

TEST_F(FlowerShopTest, ACallWhosePoolIsStillLoadingGoesBackToTheFrontAndSpawnsBeforeTheLaterOnes) {
    // The listed pool marks the failure as temporary, and the lambda makes the spawn fail for as
    // long as the list has an entry. Both are needed: a failure without a loading pool drops the
    // call from the queue.
    spawner->loadingPools = {kMartha};
    spawner->succeeds = [this](int id) { return id != kMartha || spawner->loadingPools.empty(); };
    shop->ResetWaitingVisitor({{kMartha, CallType::Manual}, {kToby, CallType::Manual}});
    world->Initialize(AreaCode::FlowerShop);
    OneTick();
    // Two attempts, one in Initialize and one in OneTick. The second buyer could have spawned, but
    // is not tried while the first is put back at the front.
    EXPECT_EQ(SpawnedIDs(), (std::vector<int>{kMartha, kMartha})) << "retried once per tick, never overtaken";
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kMartha, kToby}));

    spawner->loadingPools.clear();
    // The first tick brings the third and successful try, the second the buyer behind it.
    OneTick();
    OneTick();
    EXPECT_EQ(SpawnedIDs(), (std::vector<int>{kMartha, kMartha, kMartha, kToby}));
    EXPECT_TRUE(shop->WaitingVisitors().empty());
}

TEST_F(FlowerShopTest, ACallWithoutAVisitorRowIsDroppedWithItsStoredEntry) {
    app.storages->World().AddFlowerBuyer({kNoRow, CallType::Manual});
    app.storages->World().AddFlowerBuyer({kToby, CallType::Manual});
    // The queue is filled from the stored calls, so both lists start equal and a dropped call can
    // be seen to leave both.
    shop->ResetWaitingVisitor(app.storages->World().Data().calledFlowerBuyers);
    world->Initialize(AreaCode::FlowerShop);
    // Dropping the call uses up the tick: the next buyer is not spawned in its place but waits for
    // the following one.
    EXPECT_TRUE(spawner->spawns.empty());
    EXPECT_EQ(StoredIDs(), (std::vector<int>{kToby}));
    EXPECT_TRUE(Logged("FlowerShop::OnTimeToCheckTask: No visitor row, the call is dropped. id=609999"));
    OneTick();
    EXPECT_EQ(SpawnedIDs(), (std::vector<int>{kToby}));
    EXPECT_EQ(StoredIDs(), (std::vector<int>{kToby})) << "a spawned buyer removes its own entry later";
}

TEST_F(FlowerShopTest, AFailedSpawnThatIsNotWaitingForItsPoolLeavesTheQueueButKeepsItsStoredEntry) {
    // No pool is listed as loading, so this failure is final and the call is not retried. Its
    // stored entry, made by AddWaitingVisitor, is left alone.
    spawner->succeeds = [](int) { return false; };
    shop->AddWaitingVisitor(CallType::Manual, kMartha);
    world->Initialize(AreaCode::FlowerShop);
    EXPECT_EQ(SpawnedIDs(), (std::vector<int>{kMartha}));
    EXPECT_TRUE(shop->WaitingVisitors().empty());
    EXPECT_EQ(StoredIDs(), (std::vector<int>{kMartha}));
}

TEST_F(FlowerShopTest, OnlyFlowerBuyersAreQueuedAndStored) {
    EXPECT_EQ(shop->AddWaitingVisitor(CallType::Ad, kHana), (std::optional<Call>{Call(kHana, CallType::Ad)}));
    // The disrupter has a visitor row but is no flower buyer, and the other id has no row. Both
    // are refused before anything is queued or stored.
    EXPECT_EQ(shop->AddWaitingVisitor(CallType::Manual, kDisrupter), std::nullopt);
    EXPECT_EQ(shop->AddWaitingVisitor(CallType::Manual, kNoRow), std::nullopt);
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kHana}));
    EXPECT_EQ(StoredIDs(), (std::vector<int>{kHana}));
    // Takes the front call out and returns it; on an empty queue the result is nullopt.
    EXPECT_EQ(shop->RemoveWaitingVisitor(), (std::optional<Call>{Call(kHana, CallType::Ad)}));
    EXPECT_EQ(shop->RemoveWaitingVisitor(), std::nullopt);
}

TEST_F(FlowerShopTest, TheWaitingLimitCountsTheLineTheQueueAndTheRequest) {
    Holder a, b;
    // -1 lifts the limit of the line, so that both holders can enter.
    line->capacity = -1;
    line->Enter(&a);
    line->Enter(&b);
    shop->ResetWaitingVisitor({{kMartha, CallType::Manual}, {kToby, CallType::Manual}});
    // Two in the line, two queued and one requested make 5, which the limit of 5 still allows. A
    // request for two makes 6 and is refused, with the sum in the log.
    EXPECT_TRUE(shop->IsAvailableNewVisitor(1));
    EXPECT_FALSE(shop->IsAvailableNewVisitor(2));
    EXPECT_TRUE(
        Logged("FlowerShop::IsAvailableNewVisitor: 대기 인원 - (line(2) + queue(2) + add(2)) -> total(6) <= max(5)"));
}

TEST_F(FlowerShopTest, AFreedVisitorSeatOfASaleStandIsAnnouncedAndOthersAreNot) {
    // The stand is listed before a facility is stored for it; Load then applies the stored id and
    // makes it valid.
    ASSERT_EQ(shop->SaleStands(), (std::vector<FSSaleStand*>{stand}));
    app.storages->Facility().SetFacility(FacilityLayout::Code::FS_SaleStand1, 300101);
    world->Load();
    ASSERT_TRUE(stand->IsValid());

    std::vector<Seat*> announced;
    engine::Subscription sub(shop->OnUpdateAvailableSaleStand, [&](FacilityObject* f, Seat* s) {
        EXPECT_EQ(f, stand);
        announced.push_back(s);
    });
    staffSeat->Release();
    // A reservation without a holder still takes the seat, so the search below finds no visitor
    // seat although the staff seat is free.
    visitorSeat->Reserve(nullptr);
    EXPECT_EQ(shop->GetEmptySaleStandSeat(Seat::OwnerType::Visitor),
              (std::pair<FSSaleStand*, Seat*>{nullptr, nullptr}));
    visitorSeat->Release();
    // One entry for two releases: the staff seat's release was not announced. The freed visitor
    // seat can then be found again.
    EXPECT_EQ(announced, (std::vector<Seat*>{visitorSeat}));
    EXPECT_EQ(shop->GetEmptySaleStandSeat(Seat::OwnerType::Visitor),
              (std::pair<FSSaleStand*, Seat*>{stand, visitorSeat}));
}

} // namespace
