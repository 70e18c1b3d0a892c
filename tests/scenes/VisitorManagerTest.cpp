#include "scenes/WorldTestSupport.h"

#include "game/objects/WorldObjectBuilders.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/objects/visitor/VisitorObject.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/scenes/world/area/FlowerShop.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/time/Runtime.h"
#include "vantor/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Managed::AreaCode;
using Visitor::CallType;
using Visitor::Kind;
using Seconds = engine::Runtime::Seconds;

// Shipped rows: the first flower buyer (no conditions), two later ones, and the first row of each special kind.
constexpr int kVisitorManagerMartha = 601001;
constexpr int kVisitorManagerToby = 601002;
constexpr int kVisitorManagerHana = 601003;
constexpr int kVisitorManagerDisrupter = 601011;
constexpr int kThief = 601012;
constexpr int kSalesman = 601013;
constexpr int kMusician = 601014;
constexpr int kCoinDropper = 601015;

class VisitorManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app.Build();
        tables = app.manager->Tables();
        // High enough that the limit does not interfere with the queueing tests. The automatic
        // call test lowers it to 2 to reach a full line.
        app.settings->play.maxWaitingVisitor = 50;
        // The batch lives until the end of SetUp. By then the waiting line, the shop and the world
        // have been connected to each other.
        engine::SpawnBatch batch;
        world = engine::GameObject::Create("World")->AddComponent<WorldManager>();
        auto* line = engine::GameObject::Create("EntranceLine")->AddComponent<WaitingLine>();
        line->capacity = 1;
        auto* go = engine::GameObject::Create("FlowerShop");
        go->AddComponent<AreaLayout>()->areaCode = AreaCode::FlowerShop;
        shop = go->AddComponent<FlowerShop>();
        shop->entranceLine = line;
        world->areas = {shop};
        // The spawner takes its visitors from pools built by the world objects' template builders.
        WorldObjectBuilders::Register();
        engine::GameObject::Create("ObjectPool")->AddComponent<Vantor::ObjectPool::ObjectPool>();
        spawner = engine::GameObject::Create("LoadedObjectManager")->AddComponent<LoadedObjectManager>();
        ui = engine::GameObject::Create("UI")->AddComponent<PlayUIStandIn>();
        // The announcements are a chain of cards, and a test must be able to look at the state
        // between two of them, so the cards may not close by themselves.
        ui->closeAtEndOfFrame = false;
        engine::GameObject::Create("DialogueManager")->AddComponent<DialogueManager>();
        visitors = engine::GameObject::Create("VisitorManager")->AddComponent<VisitorManager>();
        // Records the type and the requested number of each announced call. The area is dropped,
        // as this world has one shop.
        _calls = VisitorManager::OnVisitorCall.Subscribe([this](CallType type, AreaCode, int number) {
            calls.push_back({type, number});
        });
    }

    // The player owns the visitors, so nothing is unlocked or announced.
    void Own(std::initializer_list<int> ids) {
        for (int id : ids)
            app.storages->Visitor().AddItem(id, Managed::CollectHow::None);
    }
    // Keeps the order of the line and any duplicates, so a comparison shows who was called, how
    // often and in which order.
    std::vector<int> QueuedIDs() const {
        std::vector<int> ids;
        for (const Visitor::Call& c : shop->WaitingVisitors())
            ids.push_back(c.id);
        return ids;
    }
    // The storage can only be raised or lowered, so the difference is applied: from 0 to 10 it
    // adds 10, from 100000 to 0 it takes 100000 away. An equal value changes nothing. Writing to
    // the storage directly leaves the manager's own experience path out of it.
    void SetExp(std::int64_t exp) {
        UserStorage& user = app.storages->User();
        if (exp > user.Exp())
            user.IncreaseExp(exp - user.Exp(), Managed::CollectHow::None);
        else if (exp < user.Exp())
            user.DecreaseExp(user.Exp() - exp);
    }
    // Counts the calls kept in the player's data, which is a separate list from the shop's line.
    // Comparing both shows that a queued call would survive a restart.
    std::size_t StoredCalls() const { return app.storages->World().Data().calledFlowerBuyers.size(); }
    // Replaces the manual call groups and leaves the advert list alone. Rows are added in the
    // order given, so callers list them by rising minimum experience, as the band look-up expects.
    void Groups(std::vector<std::pair<std::int64_t, std::vector<Visitor::Weight>>> groups) {
        auto& list = tables->VisitorCall().manualList;
        list.clear();
        for (auto& [minExp, entries] : groups) {
            auto row = std::make_shared<VisitorCallTableUnit>();
            row->minExp = minExp;
            row->visitors = entries;
            list.push_back(row);
        }
    }
    // One announced call. The number is what was asked for, which can be more than the visitors
    // actually queued.
    struct CallRecord {
        CallType type;
        int number;
    };

    WorldTestApp app;
    TableContainer* tables = nullptr;
    WorldManager* world = nullptr;
    FlowerShop* shop = nullptr;
    LoadedObjectManager* spawner = nullptr;
    PlayUIStandIn* ui = nullptr;
    VisitorManager* visitors = nullptr;
    std::vector<CallRecord> calls;

private:
    engine::EventToken _calls = 0;
};

TEST_F(VisitorManagerTest, ANewPlayersFirstVisitorUnlocksAtStartAndIsCalledOnceItsCardCloses) {
    ASSERT_FALSE(app.storages->Visitor().ExistVisitor(kVisitorManagerMartha));
    // Stored before Initialize and with the advert type, so the restored call can be told apart
    // from the manual call that the unlock makes later.
    app.storages->World().AddFlowerBuyer({kVisitorManagerToby, CallType::Ad});
    visitors->Initialize();
    EXPECT_TRUE(app.storages->Visitor().ExistVisitor(kVisitorManagerMartha));
    EXPECT_EQ(std::count(visitors->LockedIDs().begin(), visitors->LockedIDs().end(), kVisitorManagerMartha), 0);
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kVisitorManagerToby})) << "the stored calls come back first";
    // The unlock was found during Initialize, so its newspaper is already showing before any frame
    // has run.
    EXPECT_TRUE(visitors->IsOnNewspaper());

    ASSERT_TRUE(ui->Close("Newspaper"));
    EXPECT_TRUE(ui->IsOpen("CollectionPopup"));
    // Closing the newspaper only leads on to the collection card. The visitor must not enter the
    // line while a card about her is still open.
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kVisitorManagerToby}));
    ASSERT_TRUE(ui->Close("CollectionPopup"));
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kVisitorManagerToby, kVisitorManagerMartha}));
    EXPECT_EQ(shop->WaitingVisitors().back().callType, CallType::Manual);
    // The restored call and the new one: the unlock's call is written to the player's data as well
    // as to the line.
    EXPECT_EQ(StoredCalls(), 2u);
    EXPECT_FALSE(visitors->IsOnNewspaper());
}

TEST_F(VisitorManagerTest, VisitorsUnlockedTogetherAreAnnouncedInTurnEachCalledOnce) {
    // Owned from the start, so the first buyer neither unlocks nor takes a turn in the
    // announcements.
    Own({kVisitorManagerMartha});
    // Three rows remain, so no later visitor can unlock at this experience and add cards of its
    // own. The third row then borrows the second's conditions, which makes both unlock in the same
    // pass.
    tables->Visitor().list.erase(tables->Visitor().list.begin() + 3, tables->Visitor().list.end());
    tables->Visitor().list[2]->unlockConditions = tables->Visitor().list[1]->unlockConditions;
    visitors->Initialize();
    app.manager->IncreaseExp(100, Managed::CollectHow::None);
    AreaProductStorage::OnCollect.Invoke(1);
    // The check started at initialisation still runs: the event is taken at the next frame's pass.
    engine::Runtime::Step();
    EXPECT_TRUE(app.storages->Visitor().ExistVisitor(kVisitorManagerToby));
    EXPECT_TRUE(app.storages->Visitor().ExistVisitor(kVisitorManagerHana));

    ASSERT_TRUE(ui->Close("Newspaper"));
    ASSERT_TRUE(ui->Close("CollectionPopup"));
    // The second visitor is owned already but waits for her own newspaper, so just one call has
    // been made after the first pair of cards.
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kVisitorManagerToby}));
    // The collection popup is open already when the next newspaper closes: no second card, the call comes at once.
    ui->OpenCollectionPopup(1, Managed::Code::Visitor, true, {});
    ASSERT_TRUE(ui->Close("Newspaper"));
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kVisitorManagerToby, kVisitorManagerHana}));
    EXPECT_FALSE(ui->IsOpen("Newspaper"));
    EXPECT_FALSE(visitors->IsOnNewspaper());
}

TEST_F(VisitorManagerTest, CallsDrawFromTheGroupOfTheExperienceBandWithoutLockedVisitors) {
    Own({kVisitorManagerMartha, kVisitorManagerToby, kVisitorManagerHana});
    // The visitors are owned before this point, so they are not in the locked list that the draws
    // below filter by.
    visitors->Initialize();
    // The zero weight in the middle band must never be drawn. In the last band the locked visitor
    // holds 100 of 101 parts, so a draw that forgot to filter would almost surely show it.
    Groups({{10, {{kVisitorManagerMartha, 1}}},
            {50, {{kVisitorManagerToby, 1}, {kVisitorManagerHana, 0}}},
            {80, {{kVisitorManagerHana, 1}, {601020, 100}}}});

    // One experience value and the visitor that all ten draws must give. The values sit on both
    // sides of each boundary: 49 still belongs to the band starting at 10, and 50 opens the next.
    struct Case {
        std::int64_t exp;
        int expected;
    };
    // Below the first band the first group serves; 601020 is locked, so the last band gives only Hana.
    for (const Case& c : std::vector<Case>{{0, kVisitorManagerMartha},
                                           {10, kVisitorManagerMartha},
                                           {49, kVisitorManagerMartha},
                                           {50, kVisitorManagerToby},
                                           {79, kVisitorManagerToby},
                                           {80, kVisitorManagerHana},
                                           {100000, kVisitorManagerHana}}) {
        SetExp(c.exp);
        const std::vector<int> drawn = visitors->GetRandomCallableVisitorIDs(CallType::Manual, 10);
        EXPECT_EQ(drawn, std::vector<int>(10, c.expected)) << "exp " << c.exp;
    }
    // A call without a type has no table to draw from, so it gives an empty list instead of
    // falling back to a group.
    EXPECT_TRUE(visitors->GetRandomCallableVisitorIDs(CallType::None, 3).empty());

    // Everything in the group locked: nobody is queued, and the call is still announced.
    Groups({{0, {{601020, 5}}}});
    visitors->ArrangeNewVisitors(CallType::Manual, AreaCode::FlowerShop, 3);
    EXPECT_TRUE(shop->WaitingVisitors().empty());
    ASSERT_EQ(calls.size(), 1u);
    // The announced number is the 3 requested, although nobody could be queued.
    EXPECT_EQ(calls[0].number, 3);

    // A disrupter in the group is not queued by the flower shop, which takes only flower buyers.
    Own({kVisitorManagerDisrupter});
    Groups({{0, {{kVisitorManagerMartha, 1}, {kVisitorManagerDisrupter, 1}}}});
    SetExp(0);
    visitors->ArrangeNewVisitors(CallType::Ad, AreaCode::FlowerShop, 2);
    Groups({{0, {{kVisitorManagerDisrupter, 1}}}});
    // The lists hold shared rows, so after this copy both the manual and the advert list offer
    // nothing but the disrupter at any experience.
    tables->VisitorCall().adList = tables->VisitorCall().manualList;
    visitors->ArrangeNewVisitors(CallType::Staff, AreaCode::FlowerShop, 4);
    for (int id : QueuedIDs())
        EXPECT_EQ(id, kVisitorManagerMartha);
}

// The band is the call table's: an empty slot neither serves nor ends the walk, and the look-up's line names the call
// type.
TEST_F(VisitorManagerTest, CallsTakeTheCallTablesGroupOverAnEmptySlot) {
    Own({kVisitorManagerMartha, kVisitorManagerToby, kVisitorManagerHana});
    visitors->Initialize();
    Groups({{10, {{kVisitorManagerMartha, 1}}}, {50, {{kVisitorManagerToby, 1}}}, {80, {{kVisitorManagerHana, 1}}}});
    auto& manualList = tables->VisitorCall().manualList;
    // The slots are now 0 for the band at 10, 1 empty, 2 for the band at 50 and 3 for the band at
    // 80. Experience 80 has to walk past the gap and still land on slot 3.
    manualList.insert(manualList.begin() + 1, nullptr);
    SetExp(80);
    EXPECT_EQ(visitors->GetRandomCallableVisitorIDs(CallType::Manual, 2),
              (std::vector<int>{kVisitorManagerHana, kVisitorManagerHana}));
    // The logged index is the position in the list with the empty slot counted. Skipping the gap
    // while counting would have given 2.
    EXPECT_TRUE(Logged("방문객 호출 그룹 인덱스 : calltype(Manual), exp(80), index(3)"));
}

TEST_F(VisitorManagerTest, TheAutomaticCallQueuesFlowerBuyersEveryInterval) {
    Own({kVisitorManagerMartha});
    Groups({{0, {{kVisitorManagerMartha, 1}}}});
    // A single kind with all the weight makes the draw certain, so the timing is the one thing
    // left to observe.
    tables->VisitorCall().autoCallKinds = {{Kind::FlowerBuyer, 1}};
    visitors->Initialize();
    EXPECT_TRUE(visitors->IsAutoCallRunning());
    engine::Runtime::RunFor(Seconds(29.5), Seconds(0.25));
    EXPECT_TRUE(shop->WaitingVisitors().empty()) << "the first call comes one interval after start";
    // The clock goes from 29.5 to 30.5 seconds and crosses the first interval at 30. The next 30
    // seconds end at 60.5, just past the second, so each window holds exactly one call.
    engine::Runtime::RunFor(Seconds(1.0), Seconds(0.25));
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kVisitorManagerMartha}));
    EXPECT_EQ(StoredCalls(), 1u);
    engine::Runtime::RunFor(Seconds(30.0), Seconds(0.25));
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kVisitorManagerMartha, kVisitorManagerMartha}));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].type, CallType::Manual);
    EXPECT_EQ(calls[1].number, 1);

    // A full line takes no more.
    app.settings->play.maxWaitingVisitor = 2;
    // The limit is read when the call is due, so lowering it while the routine runs works. With
    // two already waiting, the third interval neither queues nor announces anything.
    engine::Runtime::RunFor(Seconds(30.0), Seconds(0.25));
    EXPECT_EQ(QueuedIDs().size(), 2u);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(VisitorManagerTest, AnIntervalBelowOneStopsTheRoutines) {
    // Zero and a negative number both count as switched off. They must not turn into a routine
    // that calls on every frame.
    app.settings->play.visitorCall.autoCallInterval = 0;
    app.settings->play.visitorCall.aquariumAutoCallInterval = -5;
    visitors->Initialize();
    EXPECT_FALSE(visitors->IsAutoCallRunning());
    EXPECT_FALSE(visitors->IsAquariumCallRunning());
}

TEST_F(VisitorManagerTest, TheAutomaticCallDecidesByTheDrawnKind) {
    // The thief is deliberately not owned, because the automatic call treats an unowned special
    // visitor differently from the owned salesman.
    Own({kVisitorManagerMartha, kSalesman});
    Groups({{0, {{kVisitorManagerMartha, 1}}}});
    visitors->Initialize();
    // Makes the given kind the only possible draw and calls directly, without waiting for the
    // interval. The two frames let the pool load and the spawn finish before the checks.
    auto callWith = [this](Kind kind) {
        tables->VisitorCall().autoCallKinds = {{kind, 1}};
        visitors->AutoCall();
        engine::Runtime::RunFrames(2);
    };

    // The salesman is owned and not on the field: he is spawned and remembered, and no buyer is called.
    callWith(Kind::ADSalesman);
    // The record carries the instance ID of the spawned object, which is what links it to the
    // visitor on the field.
    const auto salesman = visitors->GetSpecificVisitor(Kind::ADSalesman);
    ASSERT_TRUE(salesman.has_value());
    EXPECT_TRUE(spawner->ExistVisitor(salesman->instanceID));
    EXPECT_TRUE(shop->WaitingVisitors().empty());
    EXPECT_TRUE(Logged("DialogueManager::PlayPhase: 대화 시작. DialogueID(9)")) << "the salesman's first appearance";
    EXPECT_TRUE(std::any_of(ui->History().begin(), ui->History().end(), [](const std::string& line) {
        return line.find("ApeearanceNotification") != std::string::npos;
    }));

    // While he still walks the field: a buyers call instead of a second salesman.
    callWith(Kind::ADSalesman);
    EXPECT_EQ(QueuedIDs(), (std::vector<int>{kVisitorManagerMartha}));
    EXPECT_EQ(spawner->VisitorCount(), 1);
    // Once he has left, the next draw spawns him again.
    spawner->OnEndVisitor(salesman->instanceID);
    callWith(Kind::ADSalesman);
    // The count is 1 again and not 2, since the first salesman was taken off the field before the
    // new one came.
    EXPECT_EQ(spawner->VisitorCount(), 1);
    EXPECT_NE(visitors->GetSpecificVisitor(Kind::ADSalesman)->instanceID, 0);

    // A thief the player does not own, a flower buyer and an aquarium visitor: buyers calls; None: nothing.
    callWith(Kind::Thief);
    callWith(Kind::FlowerBuyer);
    callWith(Kind::AquariumVisitor);
    // One buyer was queued while the salesman walked, and the three draws above add one each,
    // which makes four.
    EXPECT_EQ(QueuedIDs().size(), 4u);
    callWith(Kind::None);
    callWith(static_cast<Kind>(8));
    tables->VisitorCall().autoCallKinds.clear();
    visitors->AutoCall();
    // Still four: None, the value 8 and an empty kind list each end without a call.
    EXPECT_EQ(QueuedIDs().size(), 4u);
    EXPECT_FALSE(visitors->GetSpecificVisitor(Kind::Thief).has_value());
}

TEST_F(VisitorManagerTest, ASpecialVisitorSpawnsItsKindsFirstRowAndIsRememberedOnlyOnSuccess) {
    // Nobody is given these visitors first. A direct spawn does not ask for ownership, unlike the
    // automatic call, which replaces an unowned thief with a buyers call.
    visitors->Initialize();
    visitors->SpawnSpecificVisitor(Kind::FlowerBuyer);
    visitors->SpawnSpecificVisitor(Kind::AquariumVisitor);
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(spawner->VisitorCount(), 0) << "kinds that are not special are ignored";

    struct Case {
        Kind kind;
        int rowID;
    };
    const Case cases[] = {{Kind::Disrupter, kVisitorManagerDisrupter},
                          {Kind::Thief, kThief},
                          {Kind::ADSalesman, kSalesman},
                          {Kind::ADMusician, kMusician},
                          {Kind::CoinDropper, kCoinDropper}};
    int spawned = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(VisitorManager::IsSpecificVisitor(c.kind));
        visitors->SpawnSpecificVisitor(c.kind);
        EXPECT_FALSE(visitors->GetSpecificVisitor(c.kind).has_value()) << "the pool loads first";
        // A second spawn while the pool loads fails and registers nothing.
        visitors->SpawnSpecificVisitor(c.kind);
        // The first request finishes within these frames and fills the record. The failed second
        // one must not overwrite it with an instance that never appeared.
        engine::Runtime::RunFrames(2);
        const auto record = visitors->GetSpecificVisitor(c.kind);
        ASSERT_TRUE(record.has_value()) << static_cast<int>(c.kind);
        // Two requests were made for this kind but the count rises by one, from 1 for the first
        // kind up to 5 for the last.
        EXPECT_EQ(spawner->VisitorCount(), ++spawned);
        const auto* visitor = dynamic_cast<const VisitorObject*>(spawner->GetVisitor(record->instanceID));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->ID(), c.rowID) << "the kind's first shipped row";
    }

    const int first = visitors->GetSpecificVisitor(Kind::CoinDropper)->instanceID;
    // Registering replaces the kind's record with the ID as given, even though no spawn in this
    // test produced that ID.
    visitors->RegisterSpecificVisitor(Kind::CoinDropper, first + 100);
    EXPECT_EQ(visitors->GetSpecificVisitor(Kind::CoinDropper)->instanceID, first + 100) << "one record per kind";
    EXPECT_FALSE(VisitorManager::IsSpecificVisitor(Kind::AquariumVisitor));
}

TEST_F(VisitorManagerTest, AquariumVisitorsComeOnlyWhileFishAreInTheTank) {
    const int pip = 601016;
    Own({pip});
    visitors->Initialize();
    EXPECT_EQ(visitors->CallableAquariumVisitorIDs(), (std::vector<int>{pip}));
    // The window has to be long enough for at least one attempt, so that the empty field is due to
    // the missing fish and not to a call that has not come yet.
    engine::Runtime::RunFor(Seconds(31.0), Seconds(0.25));
    EXPECT_EQ(spawner->VisitorCount(), 0) << "no fish, nobody, but the routine keeps running";
    EXPECT_TRUE(visitors->IsAquariumCallRunning());

    app.storages->World().AddFishInTank(1, 100);
    engine::Runtime::RunFor(Seconds(30.0), Seconds(0.25));
    engine::Runtime::RunFrames(2);
    // Either form of the call type is accepted, its name or its number. The log line is the
    // evidence here, because the visitor does not stay on the field.
    EXPECT_TRUE(Logged("id=601016, callType=None") || Logged("id=601016, callType=0"));
    EXPECT_EQ(spawner->VisitorCount(), 0) << "called, then back to its pool at once: this world has no tank seat";

    // A newly collected aquarium visitor joins the callable list.
    app.storages->Visitor().AddItem(601017, Managed::CollectHow::None);
    // The list grows from the collect event alone, without another Initialize, and the new visitor
    // is added behind the one already there.
    EXPECT_EQ(visitors->CallableAquariumVisitorIDs(), (std::vector<int>{pip, 601017}));
}

TEST_F(VisitorManagerTest, WhileVisitingNothingStarts) {
    app.manager->SetVisitMode(true);
    // A stored call is prepared so that the empty line below proves it was not restored. Without
    // it the line would be empty anyway.
    app.storages->World().AddFlowerBuyer({kVisitorManagerToby, CallType::Ad});
    visitors->Initialize();
    EXPECT_FALSE(visitors->IsInitialized());
    EXPECT_FALSE(visitors->IsAutoCallRunning());
    EXPECT_FALSE(visitors->IsAquariumCallRunning());
    EXPECT_TRUE(shop->WaitingVisitors().empty());
    AreaProductStorage::OnCollect.Invoke(1);
    EXPECT_FALSE(visitors->IsCheckRunning());
    EXPECT_FALSE(app.storages->Visitor().ExistVisitor(kVisitorManagerMartha));
    // Even a direct request leads to nothing while visiting, so no record may be left behind for a
    // visitor that never came.
    visitors->SpawnSpecificVisitor(Kind::Disrupter);
    engine::Runtime::RunFrames(2);
    EXPECT_FALSE(visitors->GetSpecificVisitor(Kind::Disrupter).has_value()) << "the spawner refuses";
}

} // namespace
