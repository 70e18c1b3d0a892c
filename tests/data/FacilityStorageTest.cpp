/*
 * Exercises the facility storage through its public calls: which facilities are owned, which one
 * stands in a layout slot, and the growth, food bowl and harvester data kept with the slot.
 * Ownership (facilityIDs) and placement (layouts) are separate lists that can disagree, and most
 * checks turn on that. The fixture keeps preferences in memory, drives the clock from a field and
 * turns the two static storage events into strings, so order and payload can be compared. Tests
 * call Start before acting, except the two that work on bare records, and those that supply growth
 * items need CreateTables as well.
 */
#include "game/data/storages/FacilityStorage.h"

#include "engine/EngineTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/tables/BasicFacilityTableUnit.h"
#include "game/tables/GrowableFacilityTableUnit.h"
#include "game/tables/TableContainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using LayoutCode = FacilityLayout::Code;

// Event strings and JSON texts below show slots as numbers: the tree slot is 107, the stand 101
// and the flower pot 110. Changing the enum values breaks those expectations.
constexpr LayoutCode kTree = LayoutCode::FS_Tree;
constexpr LayoutCode kStand = LayoutCode::FS_SaleStand1;
constexpr LayoutCode kPot = LayoutCode::FS_FlowerPot;

// Rows of the facility table used below: two plants of the tree slot, a basic stand.
constexpr int kPlant = 501;
constexpr int kOtherPlant = 502;
constexpr int kStandID = 601;

// The friend's copy: the same storage under another class name.
class VisitedFacilityStorage : public FacilityStorage {
public:
    // The second name is the prefix of the log lines, as the last test of the file checks.
    VisitedFacilityStorage() : FacilityStorage("HostFacility", "HostFacilityStorage") {}
};

class FacilityStorageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        // The source reads the field when it is called, so SetNow moves the clock without
        // installing a new source.
        engine::WallClock::SetSource([this] { return _device; });
        _layoutToken = FacilityStorage::OnUpdateFacilityLayout.Subscribe(
            [this](LayoutCode code) { events.push_back("layout " + std::to_string(static_cast<int>(code))); });
        // The second number is the CollectHow value: Test prints as 1 and BuyFacility as 5.
        _collectToken = FacilityStorage::OnCollectFacility.Subscribe([this](int id, Managed::CollectHow how) {
            events.push_back("collect " + std::to_string(id) + " " + std::to_string(static_cast<int>(how)));
        });
    }
    void TearDown() override {
        // The events are static and the handlers capture this, so both are taken off while the
        // fixture still exists.
        FacilityStorage::OnUpdateFacilityLayout.Unsubscribe(_layoutToken);
        FacilityStorage::OnCollectFacility.Unsubscribe(_collectToken);
        EngineTest::TearDown();
    }

    // Loads the storage from an empty preferences store and saves, so each test starts clean.
    void Start(FacilityStorage& target, FacilityStorage::StorageData startup = {}) {
        // The source hands out a pointer, so the record has to live in a member that outlasts this
        // call.
        _startup = std::move(startup);
        target.SetStartupSource([this] { return &_startup; });
        ASSERT_TRUE(target.Load());
        // Saving leaves the dirty flag clear, and the lists are emptied after it, so a test sees
        // only the flag, events and log lines it causes itself.
        target.Save();
        events.clear();
        logLines.clear();
    }

    // Builds one area with two growable rows and one basic row. The tests do not hand the
    // component to the storage; creating it is enough for the supply calls to find the rows.
    TableContainer* CreateTables() {
        auto* tables = engine::GameObject::Create("Tables")->AddComponent<TableContainer>();
        FacilityTable::AreaData area(Managed::AreaCode::FlowerShop);
        for (int id : {kPlant, kOtherPlant}) {
            auto plant = std::make_shared<GrowableFacilityTableUnit>();
            plant->id = id;
            plant->facilityLayoutCode = kTree;
            // The third value of a step is the number of supplies that complete it: three for the
            // first step, one for the second.
            plant->growthSteps = {{"seed", 60, 3, "Seed"}, {"sprout", 60, 1, "Sprout"}, {"tree", 0, 0, "Tree"}};
            area.list.push_back(plant);
        }
        auto stand = std::make_shared<BasicFacilityTableUnit>();
        stand->id = kStandID;
        stand->facilityLayoutCode = kStand;
        area.list.push_back(stand);
        tables->Facility().areaDataList.push_back(area);
        return tables;
    }

    // Takes whole seconds from the clock's epoch, the same unit that supplyTimeStamp is compared
    // in.
    void SetNow(std::int64_t unixSeconds) { _device = engine::WallClock::TimePoint(std::chrono::seconds(unixSeconds)); }

    FacilityStorage storage;
    std::vector<std::string> events;

private:
    FacilityStorage::StorageData _startup;
    engine::WallClock::TimePoint _device{};
    engine::EventToken _layoutToken{};
    engine::EventToken _collectToken{};
};

// The JSON is compared as whole text, so renaming or reordering a field fails here even where
// writing and reading back would still agree.
TEST_F(FacilityStorageTest, RecordLayout) {
    FacilityStorage::StorageData data;
    data.layouts.emplace_back(kTree, kPlant, engine::Vector2{1.5f, -2.0f}, true);
    // The nested numbers all differ, so two swapped fields would show in the text. The braces fill
    // step, count and timestamp in that order, and Set below takes product, step and remaining
    // time.
    data.layouts.back().growth = {1, 2, 1700000000};
    data.layouts.back().foodBowl = {7, 30};
    data.layouts.back().harvester.Set(3, 4, 5);
    data.facilityIDs = {kPlant, kStandID};
    EXPECT_EQ(engine::Json::ToJson(data),
              R"({"layouts":[{"code":107,"settedID":501,"position":{"x":1.5,"y":-2.0},"flip":true,)"
              R"("growth":{"growthStep":1,"supplyCount":2,"supplyTimeStamp":1700000000},)"
              R"("foodBowl":{"animalID":7,"remainingTime":30},)"
              R"("harvester":{"productID":3,"step":4,"remainingTime":5}}],"facilityIDs":[501,601]})");
    EXPECT_EQ(engine::Json::ToJson(FacilityStorage::StorageData{}), R"({"layouts":[],"facilityIDs":[]})");
}

// Collecting for a slot without a record does two jobs: it adds the id to the owned list and
// creates the slot record with the facility placed, at position 0,0 and not flipped.
TEST_F(FacilityStorageTest, CollectingIntoAnEmptySlotCreatesItsRecord) {
    Start(storage);
    EXPECT_TRUE(storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility));

    // The layout event comes before the collect event, and the comparison keeps that order.
    EXPECT_EQ(events, (std::vector<std::string>{"layout 107", "collect 501 5"}));
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(storage.HasCount(), 1);
    const FacilityStorage::LayoutData* layout = storage.GetLayout(kTree);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->settedID, kPlant);
    EXPECT_EQ(layout->position, (engine::Vector2{0, 0}));
    EXPECT_FALSE(layout->flip);
    EXPECT_EQ(layout->growth.growthStep, 0);
    EXPECT_TRUE(storage.GetFacilityLayoutState(kTree));
    EXPECT_FALSE(storage.GetFacilityLayoutState(kPot));
}

// Collecting into an occupied slot reuses its record: only the standing facility changes, and the
// one it replaces stays owned.
TEST_F(FacilityStorageTest, ASecondFacilityOfTheSlotTakesItsPlace) {
    Start(storage);
    storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility);
    storage.SetLayoutPosition(kTree, {3, 4});
    storage.SetLayoutFlip(kTree);
    events.clear();

    EXPECT_TRUE(storage.CollectFacility(kTree, kOtherPlant, Managed::CollectHow::Test));
    EXPECT_EQ(events, (std::vector<std::string>{"layout 107", "collect 502 1"}));
    EXPECT_EQ(storage.FacilityIDList(), (std::vector<std::int32_t>{kPlant, kOtherPlant}));
    EXPECT_EQ(storage.Data().layouts.size(), 1u);
    // For a slot with a record the pair reads owned, then standing there. The replaced plant gives
    // true, false and the new one true, true.
    EXPECT_EQ(storage.GetFacilityState(kTree, kPlant), std::make_pair(true, false));
    EXPECT_EQ(storage.GetFacilityState(kTree, kOtherPlant), std::make_pair(true, true));
    EXPECT_EQ(storage.GetLayout(kTree)->position, (engine::Vector2{3, 4})) << "placing keeps the slot's position";
    EXPECT_TRUE(storage.GetLayout(kTree)->flip);
}

TEST_F(FacilityStorageTest, AnOwnedFacilityIsNotCollectedTwice) {
    Start(storage);
    storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility);
    // The first collect made the storage dirty. Without this save the later IsDirty check could
    // not tell whether the refused call wrote anything.
    storage.Save();
    events.clear();

    EXPECT_FALSE(storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility));
    // The Korean text says that the item already exists.
    EXPECT_TRUE(
        Logged("warning: FacilityStorage::CollectFacility: 이미 존재하는 아이템입니다. code(FS_Tree), id(501)"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(storage.HasCount(), 1);
}

// Without a slot record both values are false, so the first one does not prove that a facility is
// unowned. ExistFacility answers that by id alone.
TEST_F(FacilityStorageTest, FacilityStateWithoutASlotRecord) {
    Start(storage);
    storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility);
    EXPECT_EQ(storage.GetFacilityState(kPot, kPlant), std::make_pair(false, false)) << "even for an owned facility";
    EXPECT_TRUE(storage.ExistFacility(kPlant));
    EXPECT_FALSE(storage.ExistFacility(kOtherPlant));
}

TEST_F(FacilityStorageTest, SettingAndEmptyingASlot) {
    Start(storage);
    storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility);
    storage.SetLayoutPosition(kTree, {5, 6});
    storage.SetLayoutFlip(kTree);
    storage.SetFoodBowlData(kTree, 9, 10);
    storage.Save();
    events.clear();

    // A facility has to be owned before it can be set. The refusal leaves the standing plant and
    // the dirty flag as they were; the Korean log text says that setting the facility failed.
    EXPECT_FALSE(storage.SetFacility(kTree, kOtherPlant)) << "not owned";
    EXPECT_TRUE(Logged("warning: FacilityStorage::SetFacility: 설비 세팅 실패. layoutCode(FS_Tree), id(502)"));
    EXPECT_EQ(storage.GetLayout(kTree)->settedID, kPlant);
    EXPECT_FALSE(storage.IsDirty());

    // Id 0 means emptying the slot and needs no owned facility, but it does need an existing
    // record.
    EXPECT_FALSE(storage.SetFacility(kPot, 0)) << "no record";
    EXPECT_TRUE(events.empty());

    // Emptying resets part of the record: the position goes from 5,6 back to 0,0, while the flip
    // and the food bowl data stay for the next facility.
    EXPECT_TRUE(storage.SetFacility(kTree, 0));
    const FacilityStorage::LayoutData* layout = storage.GetLayout(kTree);
    EXPECT_TRUE(layout->IsEmpty());
    EXPECT_EQ(layout->position, (engine::Vector2{0, 0}));
    EXPECT_TRUE(layout->flip);
    EXPECT_EQ(layout->foodBowl.animalID, 9);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(events, (std::vector<std::string>{"layout 107"}));
    EXPECT_TRUE(storage.ExistFacility(kPlant)) << "emptying keeps the facility owned";

    // Works without collecting again, because emptying did not touch the owned list.
    EXPECT_TRUE(storage.SetFacility(kTree, kPlant));
    EXPECT_EQ(storage.GetFacilityState(kTree, kPlant), std::make_pair(true, true));
}

// Writing to a slot without a record must not create one, so the layout list stays empty and the
// storage stays unsaved-free. The bool calls report the lack as false, the supply call and the
// getters as null.
TEST_F(FacilityStorageTest, SlotWritesOnAMissingRecordChangeNothing) {
    Start(storage);
    EXPECT_FALSE(storage.SetLayoutFlip(kPot));
    EXPECT_FALSE(storage.SetHarvesterData(kPot, 1, 2, 3));
    EXPECT_FALSE(storage.RemoveLayout(kPot, Managed::ConsumeWhere::None));
    storage.SetLayoutPosition(kPot, {1, 1});
    storage.SetFoodBowlData(kPot, 1, 2);
    // The Korean text says that there is no such facility; the supply call below logs the same
    // words.
    EXPECT_TRUE(Logged("error: FacilityStorage::SetFoodBowlData: 해당 설비 없음. layoutCode(FS_FlowerPot)"));
    EXPECT_EQ(storage.SupplyGrowthItems(kPot), nullptr);
    EXPECT_TRUE(Logged("error: FacilityStorage::SupplyGrowthItems: 해당 설비 없음. layoutCode(FS_FlowerPot)"));
    EXPECT_EQ(storage.GetGrowthData(kPot), nullptr);
    EXPECT_EQ(storage.GetHarvesterData(kPot), nullptr);
    EXPECT_EQ(storage.GetFoodBowlData(kPot), nullptr);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(storage.Data().layouts.empty());
}

TEST_F(FacilityStorageTest, SlotRecordWrites) {
    Start(storage);
    // The stand is not in the owned list here. TryAddLayout adds a record without asking for
    // ownership, unlike SetFacility.
    EXPECT_TRUE(storage.TryAddLayout(kStand, kStandID));
    EXPECT_FALSE(storage.TryAddLayout(kStand, kStandID)) << "one record per slot";
    EXPECT_EQ(storage.Data().layouts.size(), 1u);
    storage.Save();

    // The result is the mirroring after the call, not success: the first call turns it on and
    // returns true, the second turns it off and returns false. A slot without a record returns
    // false too, so callers cannot read false as a failure.
    EXPECT_TRUE(storage.SetLayoutFlip(kStand));
    EXPECT_TRUE(storage.IsDirty());
    // Each save clears the flag, so the next write has to set it again by itself.
    storage.Save();
    EXPECT_FALSE(storage.SetLayoutFlip(kStand));
    EXPECT_TRUE(storage.IsDirty()) << "turning the mirroring back is a change too";
    storage.Save();

    storage.SetLayoutPosition(kStand, {2.5f, 1});
    EXPECT_EQ(storage.GetLayout(kStand)->position, (engine::Vector2{2.5f, 1}));
    EXPECT_TRUE(storage.IsDirty());

    EXPECT_TRUE(storage.SetHarvesterData(kStand, 11, 2, 40));
    const FacilityStorage::Harvester* harvester = storage.GetHarvesterData(kStand);
    EXPECT_EQ(std::vector<int>({harvester->productID, harvester->step, harvester->remainingTime}),
              (std::vector<int>{11, 2, 40}));

    // The bowl and the harvester keep being written once the slot is emptied.
    storage.SetFacility(kStand, 0);
    storage.SetFoodBowlData(kStand, 21, 15);
    EXPECT_EQ(storage.GetFoodBowlData(kStand)->animalID, 21);
    EXPECT_EQ(storage.GetFoodBowlData(kStand)->remainingTime, 15);
    // Zeros are stored like other values and still return true; false is the answer for a missing
    // record.
    EXPECT_TRUE(storage.SetHarvesterData(kStand, 0, 0, 0));
    EXPECT_EQ(storage.GetHarvesterData(kStand)->productID, 0);

    // Emptying the slot raised a layout event of its own, so the list is cleared before the
    // removal is checked.
    events.clear();
    storage.Save();
    // Removing drops the whole record with its bowl and harvester data, where SetFacility with 0
    // keeps it.
    EXPECT_TRUE(storage.RemoveLayout(kStand, Managed::ConsumeWhere::None));
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(events, (std::vector<std::string>{"layout 101"}));
    EXPECT_FALSE(storage.GetFacilityLayoutState(kStand));
}

// Each supply adds one to the count and stamps the current time. When the count reaches what the
// current step needs, the step goes up by one and the count returns to 0.
TEST_F(FacilityStorageTest, SuppliesMoveAPlantThroughItsSteps) {
    CreateTables();
    Start(storage);
    storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility);
    storage.Save();

    struct Supply {
        std::int64_t now;
        int step;
        int count;
    };
    // The first step needs three supplies: those at 1000 and 1100 leave step 0 with counts 1 and
    // 2, and the one at 1200 moves to step 1 with count 0. The second step needs one, so 1300
    // moves straight to step 2.
    const std::vector<Supply> supplies = {{1000, 0, 1}, {1100, 0, 2}, {1200, 1, 0}, {1300, 2, 0}};
    for (const Supply& supply : supplies) {
        SCOPED_TRACE(supply.now);
        SetNow(supply.now);
        const FacilityStorage::Growth* growth = storage.SupplyGrowthItems(kTree);
        ASSERT_NE(growth, nullptr);
        EXPECT_EQ(growth, storage.GetGrowthData(kTree)) << "the slot's live record";
        EXPECT_EQ(growth->growthStep, supply.step);
        EXPECT_EQ(growth->supplyCount, supply.count);
        EXPECT_EQ(growth->supplyTimeStamp, supply.now);
        EXPECT_TRUE(storage.IsDirty());
        // Clears the flag inside the loop, so every supply has to mark the storage dirty anew.
        storage.Save();
    }
}

// Covers three refusals: an emptied slot, a facility whose row is not growable, and a stored step
// outside the row's list. All return null and leave count, timestamp and dirty flag alone.
TEST_F(FacilityStorageTest, SupplyWithoutAGrowablePlantChangesNothing) {
    CreateTables();
    Start(storage);
    storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility);
    storage.CollectFacility(kStand, kStandID, Managed::CollectHow::BuyFacility);
    storage.SetFacility(kTree, 0);
    // A plant whose stored step the row no longer has.
    storage.CollectFacility(kPot, kOtherPlant, Managed::CollectHow::BuyFacility);
    // The step is edited on a copy, which Overwrite then puts back.
    FacilityStorage::StorageData data = storage.Data();
    // Index 2 is the pot. The row has steps 0 to 2, so 7 lies past its end.
    data.layouts[2].growth.growthStep = 7;
    storage.Overwrite(data);
    storage.Save();
    logLines.clear();

    struct Case {
        LayoutCode code;
        const char* log;
    };
    const std::vector<Case> cases = {
        {kTree, "error: FacilityStorage::SupplyGrowthItems: no growable facility stands in the slot. "
                "layoutCode(FS_Tree), id(0)"},
        {kStand, "error: FacilityStorage::SupplyGrowthItems: no growable facility stands in the slot. "
                 "layoutCode(FS_SaleStand1), id(601)"},
        {kPot, "GetGrowthStep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        EXPECT_EQ(storage.SupplyGrowthItems(c.code), nullptr);
        EXPECT_TRUE(Logged(c.log));
        EXPECT_EQ(storage.GetGrowthData(c.code)->supplyCount, 0);
        EXPECT_EQ(storage.GetGrowthData(c.code)->supplyTimeStamp, 0);
        EXPECT_FALSE(storage.IsDirty());
    }
    // The stored step is left as it is, not clamped to the row's last step.
    EXPECT_EQ(storage.GetGrowthData(kPot)->growthStep, 7);
}

// Follows one record from the start-up data through the local store and then through a server
// document.
TEST_F(FacilityStorageTest, RecordSurvivesTheStoreAndTheServer) {
    FacilityStorage::StorageData startup;
    startup.layouts.emplace_back(kStand, kStandID, engine::Vector2{}, false);
    startup.facilityIDs = {kStandID};
    Start(storage, startup);
    EXPECT_EQ(storage.GetLayout(kStand)->settedID, kStandID) << "a new player starts from the start-up record";

    storage.CollectFacility(kTree, kPlant, Managed::CollectHow::BuyFacility);
    storage.SetLayoutPosition(kTree, {1.25f, 2});
    ASSERT_TRUE(storage.Save());

    FacilityStorage reloaded;
    // The second storage uses the same default key and has no start-up source, so equal JSON shows
    // that the data came from the store complete.
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.ToJson(), storage.ToJson());
    EXPECT_FALSE(reloaded.IsDirty());

    // The server's lists replace the local ones; a list it leaves out keeps the start-up one.
    const engine::JsonValue document = engine::JsonValue::parse(
        R"({"layouts":[{"code":110,"settedID":502,"position":{"x":4,"y":5},"flip":true,)"
        R"("growth":{"growthStep":1,"supplyCount":0,"supplyTimeStamp":9},)"
        R"("foodBowl":{"animalID":0,"remainingTime":0},"harvester":{"productID":0,"step":0,"remainingTime":0}}]})");
    // The document is laid over the start-up record, not over the current one. It has no
    // facilityIDs, so the list returns to 601 alone and the collected 501 is gone.
    EXPECT_TRUE(storage.SetDataFromDB(&document));
    EXPECT_TRUE(storage.IsDirty());
    ASSERT_EQ(storage.Data().layouts.size(), 1u);
    EXPECT_EQ(storage.Data().layouts[0].code, kPot);
    EXPECT_EQ(storage.Data().layouts[0].position, (engine::Vector2{4, 5}));
    EXPECT_EQ(storage.Data().layouts[0].growth.supplyTimeStamp, 9);
    EXPECT_EQ(storage.FacilityIDList(), (std::vector<std::int32_t>{kStandID}));

    // A null document returns false but is not without effect: the record falls back to the
    // start-up data.
    EXPECT_FALSE(storage.SetDataFromDB(nullptr));
    EXPECT_EQ(storage.ToJson(), engine::Json::ToJson(startup));
}

TEST_F(FacilityStorageTest, RecordCopiesAreDeep) {
    FacilityStorage::StorageData source;
    source.layouts.emplace_back(kTree, kPlant, engine::Vector2{1, 2}, true);
    source.layouts[0].growth.growthStep = 2;
    source.facilityIDs = {kPlant};

    FacilityStorage::StorageData copy;
    copy.facilityIDs = {kStandID};
    EXPECT_FALSE(copy.SetDataFromDB(nullptr));
    ASSERT_TRUE(copy.SetDataFromDB(&source));
    // The source is changed after the copy was taken: its step goes from 2 to 5 and its id list
    // grows, and neither may show in the copy.
    source.layouts[0].growth.growthStep = 5;
    source.facilityIDs.push_back(kOtherPlant);
    EXPECT_EQ(copy.layouts[0].growth.growthStep, 2);
    EXPECT_EQ(copy.facilityIDs, (std::vector<std::int32_t>{kPlant}));

    FacilityStorage::LayoutData layout;
    // A single slot record is copied by the same kind of call, and its ConvertToDBData form must
    // give the same JSON.
    ASSERT_TRUE(layout.SetDataFromDB(&copy.layouts[0]));
    EXPECT_EQ(engine::Json::ToJson(layout), engine::Json::ToJson(copy.layouts[0].ConvertToDBData()));
}

// The events are static members of the base class, so the listeners set up by the fixture hear
// this object as well. Only the log prefix differs.
TEST_F(FacilityStorageTest, TheFriendsCopyLogsUnderItsOwnNameAndRaisesTheSameEvents) {
    VisitedFacilityStorage visited;
    Start(visited);
    EXPECT_TRUE(visited.CollectFacility(kTree, kPlant, Managed::CollectHow::Test));
    EXPECT_EQ(events, (std::vector<std::string>{"layout 107", "collect 501 1"}));
    visited.SetFoodBowlData(kPot, 1, 1);
    EXPECT_TRUE(Logged("error: HostFacilityStorage::SetFoodBowlData: 해당 설비 없음. layoutCode(FS_FlowerPot)"));
}

} // namespace
