/*
 * Checks the storage that holds the state of the player's world: opened areas and their idle
 * rewards, flower buyers, dropped items, the fish tank, the plaza shop and the plaza gamble. The
 * fixture keeps one storage over in-memory preferences, and cases change it directly or put a
 * whole record in place with Use. Saving between two steps lowers the dirty flag, so the next
 * check shows whether the following call alone changed anything. Events belong to the class rather
 * than to an object, and a case subscribes to the ones it needs.
 */
#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "game/data/storages/WorldStorage.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using DropItem::Kind;
using Managed::AreaCode;
using PlazaShop::Category;

// The three values are code, id and amount. Code and id together say which item it is, and the
// merge case depends on that.
const Managed::Item kCoins5{Managed::Code::Currency, 1, 5};

// A copy with its own name, as the visited friend's world is.
class NamedWorldStorage : public WorldStorage {
public:
    // The first name is the key the record is stored under, the second the prefix of its log
    // lines; the last case checks both.
    NamedWorldStorage() : WorldStorage("HostWorld", "HostWorldStorage") {}
};

class WorldStorageTest : public EngineTest {
protected:
    // The preferences are switched to memory before the first Load. Load and Save then leave the
    // storage clean, and lines logged on the way are dropped.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        storage.Load();
        storage.Save();
        logLines.clear();
    }

    // Puts a record in place and leaves the storage clean, so each case sees only its own change.
    void Use(const WorldStorage::StorageData& data) {
        // The order matters: replacing the record may raise the dirty flag, Save lowers it, and
        // the log is emptied last. Handlers that a case has already subscribed stay in place.
        storage.Overwrite(data);
        storage.Save();
        logLines.clear();
    }

    WorldStorage storage;
};

// The fish differ in data id alone; product 10 and life 3 are filler, so a case built on them
// tests ids and nothing else.
std::vector<WorldStorage::FishData> Fish(const std::vector<int>& ids) {
    std::vector<WorldStorage::FishData> fish;
    for (int id : ids)
        fish.emplace_back(id, 10, 3);
    return fish;
}

// The drops lie on one spot and hold the same payment, so they would be merged if a case asked for
// that. The id case does not.
std::vector<WorldStorage::DroppedIemData> Drops(const std::vector<int>& ids) {
    std::vector<WorldStorage::DroppedIemData> drops;
    for (int id : ids)
        drops.emplace_back(id, engine::Vector2{0.0f, 0.0f}, Kind::Payment, kCoins5, 0);
    return drops;
}

// Fixes the stored text of an empty and of a filled record, including the order of the keys. Enum
// values are written as numbers (Farm as 4, Ad as 2, Garbage as 2, Currency as 101), so
// renumbering an enum would change the meaning of records already saved.
TEST_F(WorldStorageTest, RecordsWriteTheirKeysInOrder) {
    EXPECT_EQ(engine::Json::ToJson(WorldStorage::StorageData{}),
              R"({"openedAreas":[],"calledFlowerBuyers":[],"droppedItems":[],"tryGarbageDropTimeStamp":0,)"
              R"("tryFishingBaitDropTimeStamp":0,"fishInTank":[],)"
              R"("plazaShop":{"buy":{"items":[],"refreshCount":0,"refreshTimeStamp":0,"ruleSet":""},)"
              R"("sell":{"items":[],"refreshCount":0,"refreshTimeStamp":0,"ruleSet":""}},)"
              R"("plazaGamble":{"numGambleToday":0,"timeStamp":0}})");

    WorldStorage::StorageData data;
    WorldStorage::AreaData area(AreaCode::Farm);
    area.idleReward.amount = 40;
    area.idleReward.timeStamp = 1700000000;
    data.openedAreas.push_back(area);
    data.calledFlowerBuyers.emplace_back(7, Visitor::CallType::Ad);
    // The coordinates 1.5 and -2.25 are exact in binary, so their text carries no rounding noise.
    // The amount of 9000000000 does not fit in 32 bits.
    data.droppedItems.emplace_back(1, engine::Vector2{1.5f, -2.25f}, Kind::Garbage,
                                   Managed::Item(Managed::Code::Currency, 2, 9000000000LL), 1700000001);
    data.tryGarbageDropTimeStamp = 1700000001;
    data.tryFishingBaitDropTimeStamp = 1700000002;
    data.fishInTank.emplace_back(1, 5001, 3);
    data.plazaShop.buy.items.emplace_back(31, 250);
    data.plazaShop.sell.refreshCount = 2;
    data.plazaShop.sell.refreshTimeStamp = 1700000003;
    data.plazaGamble.numGambleToday = 4;
    data.plazaGamble.timeStamp = 1700000004;
    EXPECT_EQ(engine::Json::ToJson(data),
              R"({"openedAreas":[{"areaCode":4,"idleReward":{"amount":40,"timeStamp":1700000000}}],)"
              R"("calledFlowerBuyers":[{"id":7,"callType":2}],)"
              R"("droppedItems":[{"dataID":1,"position":{"x":1.5,"y":-2.25},"kind":2,)"
              R"("item":{"code":101,"id":2,"amount":9000000000},"timeStamp":1700000001}],)"
              R"("tryGarbageDropTimeStamp":1700000001,"tryFishingBaitDropTimeStamp":1700000002,)"
              R"("fishInTank":[{"dataID":1,"areaProductID":5001,"life":3}],)"
              R"("plazaShop":{"buy":{"items":[{"id":31,"price":250,"soldOut":false}],"refreshCount":0,)"
              R"("refreshTimeStamp":0,"ruleSet":""},"sell":{"items":[],"refreshCount":2,"refreshTimeStamp":1700000003,)"
              R"("ruleSet":""}},)"
              R"("plazaGamble":{"numGambleToday":4,"timeStamp":1700000004}})");

    // The same text comes back from the preferences store in a new storage.
    Use(data);
    WorldStorage reloaded;
    // Asserted because the comparison below means little when nothing was loaded. Loading alone
    // must not mark the storage dirty.
    ASSERT_TRUE(reloaded.Load());
    EXPECT_FALSE(reloaded.IsDirty());
    EXPECT_EQ(reloaded.ToJson(), engine::Json::ToJson(data));
}

// A second opening of the same area is logged as an error and changes nothing: one entry, one
// event, no dirty flag.
TEST_F(WorldStorageTest, OpeningAnAreaTwiceKeepsOneEntryAndRaisesOnce) {
    std::vector<AreaCode> opened;
    WorldStorage::OnOpenArea.Subscribe([&](AreaCode code) { opened.push_back(code); });

    storage.OpenArea(AreaCode::Farm);
    EXPECT_TRUE(storage.IsDirty());
    // Without this save the flag from the first opening would still be up and hide whether the
    // second call changed anything.
    storage.Save();
    storage.OpenArea(AreaCode::Farm);

    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(opened, std::vector<AreaCode>{AreaCode::Farm});
    ASSERT_EQ(storage.Data().openedAreas.size(), 1u);
    EXPECT_TRUE(storage.IsOpenedArea(AreaCode::Farm));
    EXPECT_FALSE(storage.IsOpenedArea(AreaCode::Plaza));
    EXPECT_EQ(storage.GetIdleReward(AreaCode::Farm)->amount, 0);
    EXPECT_TRUE(Logged("error: WorldStorage::OpenArea: Area is aleay exist. areaCode = Farm"));
}

// For an area that is not open, setting a reward stores nothing and raises nothing, even with the
// last argument true. Reading it gives null and an error line, so callers have to be ready for
// null.
TEST_F(WorldStorageTest, IdleRewardIsKeptOnlyForOpenAreas) {
    int resets = 0;
    WorldStorage::OnResetIdleReward.Subscribe([&] { ++resets; });

    storage.SetIdleReward(AreaCode::Plaza, 10, 100, true);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(storage.GetIdleReward(AreaCode::Plaza), nullptr);
    EXPECT_TRUE(Logged("error: WorldStorage::GetIdleReward: Area is not exist. areaCode = Plaza"));

    storage.OpenArea(AreaCode::Plaza);
    storage.Save();
    // The last argument decides whether OnResetIdleReward is raised. With false the reward is
    // stored silently; with true, as below, the counter goes up to 1.
    storage.SetIdleReward(AreaCode::Plaza, 10, 100, false);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(resets, 0);
    storage.SetIdleReward(AreaCode::Plaza, 0, 200, true);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(storage.GetIdleReward(AreaCode::Plaza)->amount, 0);
    EXPECT_EQ(storage.GetIdleReward(AreaCode::Plaza)->timeStamp, 200);
}

// One visitor id may stand in the list more than once, and both adding and removing return the
// length of the list afterwards. A removal takes the first entry with that id: the Manual call
// goes and the Staff call stays.
TEST_F(WorldStorageTest, FlowerBuyersLeaveByVisitorIdOneAtATime) {
    std::vector<Visitor::Call> arrived;
    WorldStorage::OnAddFlowerBuyer.Subscribe([&](Visitor::Call call) { arrived.push_back(call); });

    EXPECT_EQ(storage.AddFlowerBuyer({3, Visitor::CallType::Manual}), 1);
    EXPECT_EQ(storage.AddFlowerBuyer({3, Visitor::CallType::Staff}), 2);
    EXPECT_EQ(arrived.size(), 2u);
    storage.Save();

    // An unknown id is logged and returns the unchanged length, so the return value alone does not
    // tell whether a buyer left.
    EXPECT_EQ(storage.RemoveFlowerBuyer(9), 2);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(Logged("error: WorldStorage::RemoveFlowerBuyer: Not exist flower buyer id = 9"));

    EXPECT_EQ(storage.RemoveFlowerBuyer(3), 1);
    EXPECT_TRUE(storage.IsDirty());
    ASSERT_EQ(storage.Data().calledFlowerBuyers.size(), 1u);
    EXPECT_EQ(storage.Data().calledFlowerBuyers[0].callType, Visitor::CallType::Staff);
}

// The next id is the smallest number from 1 up that is not in use, whatever the order of the list:
// 1, 2, 4 gives 3 and 3, 1, 2 gives 4. Taking the highest id plus one would fail the rows with a
// gap, and relying on list order would fail the unsorted ones.
TEST_F(WorldStorageTest, NextFreeIdFillsTheFirstGap) {
    struct Case {
        std::vector<int> ids;
        int expected;
    };
    const std::vector<Case> cases = {{{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{3, 1, 2}, 4}, {{4, 2, 1}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids));
        WorldStorage::StorageData data;
        data.droppedItems = Drops(c.ids);
        data.fishInTank = Fish(c.ids);
        Use(data);
        EXPECT_EQ(storage.GenerateNewDroppedItemDataID(), c.expected);
        EXPECT_EQ(storage.GenerateNewFishDataID(), c.expected);
    }

    // An id freed by a removal is given again.
    Use(WorldStorage::StorageData{});
    for (int i = 0; i < 3; ++i)
        storage.AddFishInTank(10, 3);
    // Ids 1, 2 and 3 were given out above. After this removal 2 is free and goes to the next fish,
    // so an id remembered from before a removal may later name a different fish; the product check
    // below tells the two apart.
    EXPECT_TRUE(storage.RemoveFishInTank(2));
    EXPECT_EQ(storage.AddFishInTank(11, 3), 2);
    EXPECT_EQ(storage.GetFishInTank(2)->areaProductID, 11);
}

// Adding a drop also records the time for the two kinds that have one: garbage at 500 sets the
// garbage time, bait at 500 the bait time, and the other is left at 0. Payment and None set
// neither and log no error here, although setting the time for them directly does.
TEST_F(WorldStorageTest, FieldDropsKeepTheirIdsAndTheDropTimes) {
    struct Case {
        Kind kind;
        std::int64_t garbageTime;
        std::int64_t baitTime;
    };
    const std::vector<Case> cases = {
        {Kind::Payment, 0, 0}, {Kind::Garbage, 500, 0}, {Kind::FishingBait, 0, 500}, {Kind::None, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(DropItem::Name(c.kind));
        Use(WorldStorage::StorageData{});
        // The position comes in with three coordinates and is stored with two; the 9 in z is
        // dropped.
        int id = storage.AddDroppedItem(engine::Vector3{1.0f, 2.0f, 9.0f}, c.kind, kCoins5, 500);
        EXPECT_EQ(id, 1);
        EXPECT_TRUE(storage.IsDirty());
        EXPECT_EQ(storage.TryGarbageDropTimeStamp(), c.garbageTime);
        EXPECT_EQ(storage.TryFishingBaitDropTimeStamp(), c.baitTime);
        const WorldStorage::DroppedIemData* drop = storage.GetDroppedIem(id);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->position, (engine::Vector2{1.0f, 2.0f}));
        EXPECT_EQ(drop->item, kCoins5);
        EXPECT_EQ(drop->timeStamp, 500);
        EXPECT_FALSE(Logged("error:"));
    }

    // The three drops get the ids 1, 2 and 3. Filtering by payment returns 1 and 3 in stored
    // order, with their ids unchanged.
    Use(WorldStorage::StorageData{});
    storage.AddDroppedItem({}, Kind::Payment, kCoins5, 1);
    storage.AddDroppedItem({}, Kind::Garbage, kCoins5, 2);
    storage.AddDroppedItem({}, Kind::Payment, kCoins5, 3);
    EXPECT_EQ(storage.GetDroppedItemCount(Kind::Payment), 2);
    std::vector<WorldStorage::DroppedIemData> payments = storage.GetDroppedItems(Kind::Payment);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(payments[0].dataID, 1);
    EXPECT_EQ(payments[1].dataID, 3);

    storage.Save();
    EXPECT_FALSE(storage.RemoveDroppedItem(7));
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(Logged("error: WorldStorage::RemoveDroppedItem: No dropped item. dataID = 7"));
    EXPECT_TRUE(storage.RemoveDroppedItem(1));
    EXPECT_EQ(storage.GetDroppedIem(1), nullptr);
    EXPECT_EQ(storage.AddDroppedItem({}, Kind::Payment, kCoins5, 4), 1);
}

// Garbage and fishing bait have a time of their own. Other kinds are logged as an error and must
// not touch either time or the dirty flag.
TEST_F(WorldStorageTest, AutoDropTimeRefusesKindsThatAreNotDroppedByTime) {
    storage.SetAutoDropTime(Kind::Payment, 99);
    storage.SetAutoDropTime(Kind::None, 99);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(storage.TryGarbageDropTimeStamp(), 0);
    EXPECT_EQ(storage.TryFishingBaitDropTimeStamp(), 0);
    EXPECT_TRUE(Logged("error: WorldStorage::SetAutoDropTime: 드랍 불가능한 아이템 종류. kind=Payment"));
    EXPECT_TRUE(Logged("error: WorldStorage::SetAutoDropTime: 드랍 불가능한 아이템 종류. kind=None"));

    storage.SetAutoDropTime(Kind::FishingBait, 77);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(storage.TryFishingBaitDropTimeStamp(), 77);
}

// A payment joins an earlier drop of the same code and id that lies less than half a unit away,
// and the earlier drop keeps its id. In the first row 5 + 7 + 9 leaves drop 1 with 21. The kind is
// checked on the drop being merged away, not on the one that receives it: garbage never disappears
// into a payment, but a payment of 7 can fall into earlier garbage of 5 and make 12.
TEST_F(WorldStorageTest, MergeJoinsEqualPaymentsOnOneSpot) {
    struct Drop {
        Kind kind;
        engine::Vector2 position;
        Managed::Item item;
    };
    struct Case {
        const char* name;
        std::vector<Drop> drops;
        std::vector<std::pair<int, std::int64_t>> expected; // (dataID, amount) left, in order
    };
    const Managed::Item coins7{Managed::Code::Currency, 1, 7};
    const Managed::Item coins9{Managed::Code::Currency, 1, 9};
    const Managed::Item acorns9{Managed::Code::Currency, 2, 9};
    // Already the largest amount, so adding 5 has to stop there instead of overflowing.
    const Managed::Item huge{Managed::Code::Currency, 1, std::numeric_limits<std::int64_t>::max()};
    const std::vector<Case> cases = {
        {"a heap ends as the earliest with the sum",
         {{Kind::Payment, {1, 1}, kCoins5}, {Kind::Payment, {1.2f, 1}, coins7}, {Kind::Payment, {1, 1.3f}, coins9}},
         {{1, 21}}},
        {"half a unit apart stays apart",
         {{Kind::Payment, {0, 0}, kCoins5}, {Kind::Payment, {0.5f, 0}, coins7}},
         {{1, 5}, {2, 7}}},
        {"another currency stays apart",
         {{Kind::Payment, {0, 0}, kCoins5}, {Kind::Payment, {0, 0}, acorns9}},
         {{1, 5}, {2, 9}}},
        {"garbage is never merged away",
         {{Kind::Payment, {0, 0}, kCoins5}, {Kind::Garbage, {0, 0}, coins7}},
         {{1, 5}, {2, 7}}},
        {"a payment may fall into an earlier entry of another kind",
         {{Kind::Garbage, {0, 0}, kCoins5}, {Kind::Payment, {0, 0}, coins7}},
         {{1, 12}}},
        {"the sum stops at the largest amount",
         {{Kind::Payment, {0, 0}, huge}, {Kind::Payment, {0, 0}, kCoins5}},
         {{1, std::numeric_limits<std::int64_t>::max()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldStorage::StorageData data;
        int id = 0;
        // Ids follow the position in the row, starting at 1, so the expected pairs can be read
        // against the list of drops.
        for (const Drop& drop : c.drops)
            data.droppedItems.emplace_back(++id, drop.position, drop.kind, drop.item, 0);
        Use(data);

        storage.MergeDroppedItems();

        std::vector<std::pair<int, std::int64_t>> left;
        for (const auto& drop : storage.Data().droppedItems)
            left.emplace_back(drop.dataID, drop.item.amount);
        EXPECT_EQ(left, c.expected);
        // The list shrinks exactly when something was merged, and that alone may mark the storage
        // dirty.
        EXPECT_EQ(storage.IsDirty(), left.size() != c.drops.size());
    }

    // The log shows the order of work. The last drop is taken first, 5 + 9 = 14, and then the
    // middle one, 14 + 7 = 21; both go straight into the earliest drop. Walking the list forwards
    // would give the same sum but other lines.
    WorldStorage::StorageData heap;
    heap.droppedItems.emplace_back(1, engine::Vector2{}, Kind::Payment, kCoins5, 0);
    heap.droppedItems.emplace_back(2, engine::Vector2{}, Kind::Payment, coins7, 0);
    heap.droppedItems.emplace_back(3, engine::Vector2{}, Kind::Payment, coins9, 0);
    Use(heap);
    storage.MergeDroppedItems();
    EXPECT_EQ(logLines, (std::vector<std::string>{
                            "info: WorldStorage::MergeDroppedItems: 드랍 아이템 병합. code(Currency), id(1), 5 -> 14",
                            "info: WorldStorage::MergeDroppedItems: 드랍 아이템 병합. code(Currency), id(1), 14 -> 21",
                        }));
}

// A new fish raises "update" and then "add", both with its id and starting life. A removed fish
// raises an update with life 0, which is how a listener learns that it is gone; an unknown id
// raises nothing.
TEST_F(WorldStorageTest, FishTankRaisesUpdateBeforeAdd) {
    std::vector<std::string> events;
    WorldStorage::OnUpdateFishInTank.Subscribe(
        [&](int id, int life) { events.push_back("update " + std::to_string(id) + " " + std::to_string(life)); });
    WorldStorage::OnAddFishInTank.Subscribe(
        [&](int id, int life) { events.push_back("add " + std::to_string(id) + " " + std::to_string(life)); });

    EXPECT_EQ(storage.AddFishInTank(5001, 4), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"update 1 4", "add 1 4"}));
    EXPECT_EQ(storage.GetFishInTankCount(), 1);
    storage.Save();

    events.clear();
    EXPECT_FALSE(storage.RemoveFishInTank(3));
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Logged("error: WorldStorage::RemoveFishInTank: No fish in tank. dataID = 3"));

    EXPECT_TRUE(storage.RemoveFishInTank(1));
    EXPECT_EQ(events, (std::vector<std::string>{"update 1 0"}));
    EXPECT_TRUE(storage.GetFishInTank().empty());
}

// One call takes life from the front fish alone. At 0 the fish leaves the tank and an update with
// life 0 is raised; while it still lives, its life drops without an event, so a display that
// follows the event does not see that step. The warning line is written in both cases.
TEST_F(WorldStorageTest, EachVisitTakesLifeFromTheFirstFish) {
    std::vector<std::pair<int, int>> updates;
    WorldStorage::OnUpdateFishInTank.Subscribe([&](int id, int life) { updates.emplace_back(id, life); });

    // With an empty tank the call does nothing, not even log.
    storage.DecreaseFishLife(1);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(logLines.empty());

    WorldStorage::StorageData data;
    data.fishInTank = {{1, 10, 1}, {2, 11, 3}};
    Use(data);

    // Fish 1 had one life left and is removed. Fish 2 moves to the front with its 3 lives
    // untouched, so no life is carried over to it within the same call.
    storage.DecreaseFishLife(1);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_TRUE(Logged("warning: WorldStorage::DecreaseFishLife: dataID(1), life(0)"));
    ASSERT_EQ(storage.GetFishInTankCount(), 1);
    EXPECT_EQ(storage.GetFishInTank().front().dataID, 2);
    EXPECT_EQ(storage.GetFishInTank().front().life, 3);

    storage.Save();
    updates.clear();
    storage.DecreaseFishLife(1);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(storage.GetFishInTank(2)->life, 2);
    EXPECT_TRUE(Logged("warning: WorldStorage::DecreaseFishLife: dataID(2), life(2)"));
}

// The third argument of a refresh restarts the count at 0, while false adds one: true, false,
// false gives 2. The items are replaced as a whole, not added to, so two remain after the third
// refresh.
TEST_F(WorldStorageTest, PlazaShopCountsRefreshesWithinTheDay) {
    EXPECT_EQ(storage.GetPlazaShopCategoryData(Category::None), nullptr);
    EXPECT_EQ(storage.GetPlazaShopCategoryData(Category::Buy), &storage.Data().plazaShop.buy);
    EXPECT_EQ(storage.GetPlazaShopCategoryData(Category::Sell), &storage.Data().plazaShop.sell);

    storage.RefreshPlazaShop(Category::Sell, {{1, 100}, {2, 200}}, true, 10);
    storage.RefreshPlazaShop(Category::Sell, {{3, 300}}, false, 20);
    storage.RefreshPlazaShop(Category::Sell, {{4, 400}, {5, 500}}, false, 30);
    // Points into the storage itself, as the address checks above show, so the count read after
    // the next refresh is the new one.
    const WorldStorage::PlazaShopCategoryData* sell = storage.GetPlazaShopCategoryData(Category::Sell);
    EXPECT_EQ(sell->refreshCount, 2);
    EXPECT_EQ(sell->refreshTimeStamp, 30);
    ASSERT_EQ(sell->items.size(), 2u);
    EXPECT_TRUE(storage.Data().plazaShop.buy.items.empty());
    storage.RefreshPlazaShop(Category::Sell, {{6, 600}}, true, 40);
    EXPECT_EQ(sell->refreshCount, 0);

    storage.Save();
    logLines.clear();
    // Item 4 went with the last refresh, item 6 is for sale in the other category, and None has no
    // items. These misses return false without logging or marking the storage dirty.
    EXPECT_FALSE(storage.SoldoutPlazaShopItem(Category::Sell, 4));
    EXPECT_FALSE(storage.SoldoutPlazaShopItem(Category::Buy, 6));
    EXPECT_FALSE(storage.SoldoutPlazaShopItem(Category::None, 6));
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(logLines.empty());
    EXPECT_TRUE(storage.SoldoutPlazaShopItem(Category::Sell, 6));
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_TRUE(storage.GetPlazaShopItem(Category::Sell, 6)->soldOut);
    EXPECT_EQ(storage.GetPlazaShopItem(Category::Buy, 6), nullptr);

    storage.Save();
    // A category without data is ignored, so there is nothing to save.
    storage.RefreshPlazaShop(Category::None, {{7, 700}}, true, 50);
    EXPECT_FALSE(storage.IsDirty());

    storage.SetPlazaGamble(3, 60);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(storage.PlazaGamble().numGambleToday, 3);
    EXPECT_EQ(storage.PlazaGamble().timeStamp, 60);
}

// The shop's day ends at local midnight, not 24 hours after the refresh. A refresh at 22:50 UTC on
// 10 January is 23:50 local, so ten minutes are enough to pass it.
TEST_F(WorldStorageTest, PlazaRefreshPassesAtTheNextLocalMidnight) {
    // Central European time: the clocks go forward at 02:00 on 30 March 2025, so that day has 23 hours.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    auto utc = [](int month, int day, int hour, int minute) {
        return engine::DateTime(2025, month, day, hour, minute, 0, engine::DateTimeKind::Utc);
    };
    struct Case {
        const char* name;
        engine::DateTime refreshed; // UTC
        engine::DateTime asked;
        bool passed;
    };
    // On the short day the refresh is at 00:30 local and the day ends at 22:00 UTC, 22.5 hours
    // later. On the long day it ends at 23:00 UTC, 24.5 hours after the refresh, so 22:59 is still
    // the same day although more than 24 hours have gone by. Adding a fixed 24 hours would fail
    // both. The local-time row needs the time converted before it is compared. A stamp of 0 counts
    // as long past.
    const std::vector<Case> cases = {
        {"late refresh, a minute before midnight", utc(1, 10, 22, 50), utc(1, 10, 22, 59), false},
        {"late refresh, at midnight", utc(1, 10, 22, 50), utc(1, 10, 23, 0), true},
        {"asked in local time", utc(1, 10, 22, 50), engine::DateTime(2025, 1, 11, 0, 0, 0, engine::DateTimeKind::Local),
         true},
        {"short day, a minute before its end", utc(3, 29, 23, 30), utc(3, 30, 21, 59), false},
        {"short day, at its end", utc(3, 29, 23, 30), utc(3, 30, 22, 0), true},
        {"long day, just after its end", utc(10, 25, 22, 30), utc(10, 26, 23, 30), true},
        {"long day, before its end", utc(10, 25, 22, 30), utc(10, 26, 22, 59), false},
        {"never refreshed", engine::DateTime::UnixEpoch(), utc(1, 10, 12, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage.RefreshPlazaShop(Category::Buy, {}, true, c.refreshed.ToUnixTimeSeconds());
        EXPECT_EQ(storage.IsPassedPlazaShopRefreshTime(Category::Buy, c.asked), c.passed);
    }
    // Without data for the category there is no refresh to wait for, and the answer is false, not
    // true.
    EXPECT_FALSE(storage.IsPassedPlazaShopRefreshTime(Category::None, utc(1, 10, 12, 0)));
}

// The parts of the record behave differently when the document leaves them out. A missing gamble
// object keeps its startup values, 2 and 22, but a missing garbage time becomes 0 instead of
// keeping 11. The shop object is taken as a whole: it brings a sell part alone, so the buy count
// falls from 1 to 0.
TEST_F(WorldStorageTest, ServerDocumentReplacesWhatItCarries) {
    // The startup values checked below differ from the defaults, so a check can tell "kept" from
    // "reset".
    WorldStorage::StorageData startup;
    startup.openedAreas.emplace_back(AreaCode::FlowerShop);
    startup.fishInTank.emplace_back(1, 10, 2);
    startup.tryGarbageDropTimeStamp = 11;
    startup.plazaGamble.numGambleToday = 2;
    startup.plazaGamble.timeStamp = 22;
    startup.plazaShop.buy.refreshCount = 1;
    storage.SetStartupSource([startup] { return &startup; });

    engine::JsonValue document = engine::JsonValue::parse(
        R"({"openedAreas":[{"areaCode":3,"idleReward":{"amount":8,"timeStamp":9}}],"calledFlowerBuyers":null,)"
        R"("fishInTank":[],"tryFishingBaitDropTimeStamp":44,"plazaShop":{"sell":{"refreshCount":5}}})");
    EXPECT_TRUE(storage.SetDataFromDB(&document));
    EXPECT_TRUE(storage.IsDirty());

    const WorldStorage::StorageData& data = storage.Data();
    ASSERT_EQ(data.openedAreas.size(), 1u);
    EXPECT_EQ(data.openedAreas[0].areaCode, AreaCode::Plaza);
    EXPECT_EQ(data.openedAreas[0].idleReward.amount, 8);
    EXPECT_TRUE(data.fishInTank.empty());
    EXPECT_EQ(data.tryGarbageDropTimeStamp, 0);
    EXPECT_EQ(data.tryFishingBaitDropTimeStamp, 44);
    EXPECT_EQ(data.plazaGamble.numGambleToday, 2);
    EXPECT_EQ(data.plazaGamble.timeStamp, 22);
    EXPECT_EQ(data.plazaShop.buy.refreshCount, 0);
    EXPECT_EQ(data.plazaShop.sell.refreshCount, 5);

    // A null document is refused, but the record does not stay as it was: what the first document
    // brought is dropped and the startup record is back.
    EXPECT_FALSE(storage.SetDataFromDB(nullptr));
    EXPECT_EQ(storage.ToJson(), engine::Json::ToJson(startup));
}

// The events are shared by the class, so opening an area in the copy reaches the same handlers as
// in the player's own world. This event carries nothing but the area code, so a handler cannot
// tell from it which of the two was changed.
TEST_F(WorldStorageTest, FriendsCopyLogsItsOwnNameAndRaisesTheSameEvents) {
    NamedWorldStorage copy;
    int opened = 0;
    WorldStorage::OnOpenArea.Subscribe([&](AreaCode) { ++opened; });

    // The copy was never loaded, so its list of areas starts empty and the first call opens one.
    // The second is refused under the copy's own log name.
    copy.OpenArea(AreaCode::Farm);
    copy.OpenArea(AreaCode::Farm);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Logged("error: HostWorldStorage::OpenArea: Area is aleay exist. areaCode = Farm"));
    EXPECT_EQ(copy.Key(), "HostWorld");
}

} // namespace
