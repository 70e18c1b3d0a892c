/*
 * Exercises a single StoreStorage without its container: counting purchases within a period,
 * keeping payments, restoring products and merging a server document. A test usually calls Start
 * with a record, performs one step, and then checks the dirty flag, the purchases as short text
 * and the ids announced through OnPurchaseStoreItem. Start has to come first, because it loads the
 * record and saves it, so that a dirty flag seen later belongs to the step under test. Times are
 * passed in as plain numbers, so no clock is involved.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/storages/StoreStorage.h"
#include "game/tables/TableContainer.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using PurchasedItem = StoreStorage::PurchasedItem;
using InAppPurchasedItem = StoreStorage::InAppPurchasedItem;

class StoreStorageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        // The event is static and so not tied to one storage. The ids are collected in order,
        // repeats included, which lets a test also prove that nothing was announced.
        StoreStorage::OnPurchaseStoreItem.Subscribe([this](int id) { purchased.push_back(id); });
    }

    // The storage holding `record`, saved so that it starts clean.
    void Start(const StoreStorage::StorageData& record) {
        // Kept in a member because the source hands out its address, which must stay valid
        // whenever the storage asks for the record again, as it does for a server document.
        startup = record;
        storage.SetStartupSource([this] { return &startup; });
        storage.Load();
        // Loading a start-up record leaves the storage dirty; saving clears that.
        storage.Save();
    }

    static StoreStorage::StorageData Purchases(std::vector<PurchasedItem> items) {
        StoreStorage::StorageData data;
        data.purchasedItems = std::move(items);
        return data;
    }

    // Written as id:count@beginning, so 7:2@1000 is item 7, bought twice in a period that began at
    // 1000.
    static std::string Describe(const PurchasedItem& item) {
        return engine::Format("{0}:{1}@{2}", item.id, item.count, item.beginPurchaseTimeStamp);
    }
    std::vector<std::string> Records() const {
        std::vector<std::string> lines;
        for (const PurchasedItem& item : storage.Data().purchasedItems)
            lines.push_back(Describe(item));
        return lines;
    }

    // Declared before `storage` and therefore destroyed after it, so the source's pointer does not
    // outlive its target.
    StoreStorage::StorageData startup;
    StoreStorage storage;
    std::vector<int> purchased;
};

TEST_F(StoreStorageTest, RecordLayout) {
    StoreStorage::StorageData data;
    data.inAppPurchasedItems.emplace_back("gem_pack", "seq-1", "token");
    data.purchasedItems.emplace_back(7, 2, 1700000000);
    EXPECT_EQ(engine::Json::ToJson(data),
              R"({"inAppPurchasedItems":[{"gamebaseProductId":"gem_pack","paymentSeq":"seq-1","purchaseToken":)"
              R"("token"}],"purchasedItems":[{"id":7,"count":2,"beginPurchaseTimeStamp":1700000000}]})");
    // Empty lists are written as [] and not left out.
    EXPECT_EQ(engine::Json::ToJson(StoreStorage::StorageData{}), R"({"inAppPurchasedItems":[],"purchasedItems":[]})");
}

TEST_F(StoreStorageTest, PurchasesCountWithinTheirPeriod) {
    Start({});
    EXPECT_EQ(storage.GetPurchasedItem(7), nullptr);

    EXPECT_EQ(Describe(storage.PurchaseItem(7, 1000)), "7:1@1000") << "the first purchase begins the period";
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(Describe(storage.PurchaseItem(7, 2000)), "7:2@1000") << "a later one keeps the period's beginning";
    EXPECT_EQ(Describe(storage.PurchaseItem(3, 2500)), "3:1@2500");
    EXPECT_EQ(Records(), (std::vector<std::string>{"7:2@1000", "3:1@2500"})) << "in the order of first purchase";
    // Every purchase is announced, including the second one of item 7, which added no record.
    EXPECT_EQ(purchased, (std::vector<int>{7, 7, 3}));
    ASSERT_NE(storage.GetPurchasedItem(3), nullptr);
    EXPECT_EQ(storage.GetPurchasedItem(3)->count, 1);
}

TEST_F(StoreStorageTest, ResetEndsThePeriod) {
    Start(Purchases({{7, 3, 1000}}));

    storage.ResetLimitedProperties(9);
    EXPECT_FALSE(storage.IsDirty()) << "an item never bought has nothing to reset";
    EXPECT_EQ(Records(), (std::vector<std::string>{"7:3@1000"}));

    storage.ResetLimitedProperties(7);
    EXPECT_TRUE(storage.IsDirty());
    // The record stays in its place with count and beginning at 0 instead of being removed. The
    // next purchase then takes its own time, 5000, as the beginning.
    EXPECT_EQ(Records(), (std::vector<std::string>{"7:0@0"}));
    EXPECT_TRUE(purchased.empty()) << "a reset announces nothing";

    EXPECT_EQ(Describe(storage.PurchaseItem(7, 5000)), "7:1@5000") << "the next purchase begins a new period";
}

TEST_F(StoreStorageTest, CountStaysAtTheTopOfItsRange) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // One more than 2147483647 does not fit the count, and signed overflow is undefined in C++, so
    // the count has to stop there.
    Start(Purchases({{7, top, 1000}}));
    EXPECT_EQ(storage.PurchaseItem(7, 2000).count, top);
    EXPECT_EQ(purchased, (std::vector<int>{7})) << "the purchase is still announced";
}

TEST_F(StoreStorageTest, PaymentsAreKeptOncePerSequenceNumber) {
    Start({});
    storage.AddInAppPurchasedItem({"gem_pack", "seq-1", "token-a"});
    ASSERT_NE(storage.GetInAppPurchasedItem("seq-1"), nullptr);
    EXPECT_EQ(storage.GetInAppPurchasedItem("seq-1")->purchaseToken, "token-a");
    EXPECT_EQ(storage.GetInAppPurchasedItem("seq-2"), nullptr);
    // Clears the flag set by the first payment, so that the check below speaks for the repeated
    // one alone.
    storage.Save();

    storage.AddInAppPurchasedItem({"gem_pack", "seq-1", "token-b"});
    EXPECT_TRUE(storage.IsDirty()) << "a repeated payment still marks the storage";
    ASSERT_EQ(storage.Data().inAppPurchasedItems.size(), 1u);
    // The sequence number identifies a payment and the first entry wins: token-b is dropped, not
    // written over token-a.
    EXPECT_EQ(storage.Data().inAppPurchasedItems[0].purchaseToken, "token-a");
    EXPECT_TRUE(purchased.empty());
}

TEST_F(StoreStorageTest, RestoreGivesAnUnboughtItemItsRecord) {
    // The tables are not passed to the storage; creating the component is enough for CheckRestore
    // to find them.
    auto* tables = engine::GameObject::Create("Tables")->AddComponent<TableContainer>();
    StoreTable& store = tables->Store();
    StoreTable::CategoryData category(Store::Category::None);
    for (const auto& [id, pid] : std::vector<std::pair<int, std::string>>{{11, "pid.gems"}, {12, "pid.coins"}}) {
        auto row = std::make_shared<StoreTableItemUnit>();
        row->id = id;
        row->paymentMethod = Store::PaymentMethod::InApp;
        // CheckRestore is given a product id, not an item id, and finds the row through this
        // field: "pid.gems" leads to item 11.
        row->productIDs.google = pid;
        category.list.push_back(row);
    }
    store.categoryDataList.push_back(category);
    // The rows must be in the list before the table is initialised.
    ASSERT_TRUE(store.Initialize());
    Start(Purchases({{12, 4, 900}}));

    storage.CheckRestore("pid.coins", 5000);
    // "pid.coins" leads to item 12, whose record 12:4@900 is neither counted up nor given the new
    // time.
    EXPECT_FALSE(storage.IsDirty()) << "an item with a record keeps it";
    storage.CheckRestore("pid.unknown", 5000);
    EXPECT_FALSE(storage.IsDirty());

    storage.CheckRestore("pid.gems", 5000);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(Records(), (std::vector<std::string>{"12:4@900", "11:1@5000"}));
    EXPECT_TRUE(purchased.empty()) << "a restore is no purchase";
}

TEST_F(StoreStorageTest, RestoreWithoutTablesChangesNothing) {
    Start({});
    storage.CheckRestore("pid.gems", 5000);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(storage.Data().purchasedItems.empty());
}

TEST_F(StoreStorageTest, ServerDocumentReplacesEachListItSends) {
    struct Case {
        const char* name;
        const char* document;
        std::vector<std::string> purchases;
        std::size_t payments;
        bool result;
    };
    // A list that is absent or null comes from the start-up record, while an empty list counts as
    // sent and removes the entries. Without a document the call returns false, yet the record
    // still goes back to the start-up one.
    const std::vector<Case> cases{
        {"both lists",
         R"({"inAppPurchasedItems":[],"purchasedItems":[{"id":5,"count":2,"beginPurchaseTimeStamp":8}]})",
         {"5:2@8"},
         0,
         true},
        {"purchases left out", R"({"inAppPurchasedItems":[]})", {"1:1@100"}, 0, true},
        {"purchases null", R"({"purchasedItems":null})", {"1:1@100"}, 1, true},
        {"empty purchases", R"({"purchasedItems":[]})", {}, 1, true},
        {"no document", "null", {"1:1@100"}, 1, false},
    };
    StoreStorage::StorageData record = Purchases({{1, 1, 100}});
    record.inAppPurchasedItems.emplace_back("p", "s", "t");
    Start(record);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes the local record differ from the start-up one before each merge. In the last round
        // it is 1:1@200, so finding 1:1@100 afterwards shows that the local purchase was not kept.
        storage.PurchaseItem(1, 200);
        storage.Save();

        const engine::JsonValue document = engine::JsonValue::parse(c.document);
        EXPECT_EQ(storage.SetDataFromDB(&document), c.result);
        EXPECT_EQ(Records(), c.purchases) << "over the start-up record, not the local one";
        EXPECT_EQ(storage.Data().inAppPurchasedItems.size(), c.payments);
        EXPECT_TRUE(storage.IsDirty()) << "the merged record is written and uploaded with the next save";
    }
}

TEST_F(StoreStorageTest, RecordSurvivesARestart) {
    Start({});
    storage.PurchaseItem(7, 1000);
    storage.AddInAppPurchasedItem({"gem_pack", "seq-1", "token"});
    EXPECT_TRUE(storage.Save());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Store"));

    // Has no start-up source, so what it holds after Load can only come from the stored text.
    StoreStorage reloaded;
    EXPECT_TRUE(reloaded.Load());
    EXPECT_FALSE(reloaded.IsDirty());
    EXPECT_EQ(reloaded.ToJson(), storage.ToJson());
}

} // namespace
