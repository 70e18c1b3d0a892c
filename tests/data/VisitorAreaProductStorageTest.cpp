/*
 * Drives the visitor and area product storages through small records and checks what a call
 * returns, which events it raises and in what order, whether the storage is left dirty, and what
 * JSON reaches the preferences store. The fixture writes the events of both storages as short
 * texts into one list, so order can be compared across them. A case normally begins with Start,
 * which puts a known record in place through load and save and then empties the event and log
 * lists. Tables of rows cover the edge cases; some rows share one storage and depend on the rows
 * before them, others build a fresh storage.
 */
#include "engine/EngineTestFixture.h"

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/storages/AreaProductStorage.h"
#include "game/data/storages/VisitorStorage.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Managed::CollectHow;
using Managed::ConsumeWhere;

// Used both as a held amount, to push a sum past the 64-bit range, and as the value such a sum
// must stop at. The overflow row below also spells it out as text, 9223372036854775807.
constexpr std::int64_t kVisitorAreaProductStorageMax = std::numeric_limits<std::int64_t>::max();

class VisitorAreaProductStorageTest : public EngineTest {
protected:
    // The in-memory preferences are chosen before a storage is loaded, so loads and saves here
    // work on that memory. Both OnUpdate events write the word "update"; they are told apart by
    // what follows, one number for a visitor and three for a product.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        VisitorStorage::OnCollect.Subscribe([this](int id) { events.push_back("collect " + std::to_string(id)); });
        VisitorStorage::OnUpdate.Subscribe([this](int id) { events.push_back("update " + std::to_string(id)); });
        VisitorStorage::OnCollectStory.Subscribe([this](int id) { events.push_back("story " + std::to_string(id)); });
        AreaProductStorage::OnCollect.Subscribe([this](int id) { events.push_back("product " + std::to_string(id)); });
        AreaProductStorage::OnUpdate.Subscribe([this](int id, std::int64_t amount, std::int64_t total) {
            events.push_back("update " + Triple(id, amount, total));
        });
        AreaProductStorage::OnHarvest.Subscribe([this](int id, std::int64_t amount, std::int64_t total) {
            events.push_back("harvest " + Triple(id, amount, total));
        });
        AreaProductStorage::OnFishing.Subscribe([this](int id, std::int64_t amount, std::int64_t total) {
            events.push_back("fishing " + Triple(id, amount, total));
        });
    }

    // Gives "id amount total", where total is what is held after the change: gaining 4 of product
    // 1 on top of 3 reads "1 4 7".
    static std::string Triple(int id, std::int64_t amount, std::int64_t total) {
        return std::to_string(id) + " " + std::to_string(amount) + " " + std::to_string(total);
    }

    // A loaded, saved storage holding `record` (whatever an earlier case stored is gone), clean and without events.
    template <class TStorage> void Start(TStorage& storage, const typename TStorage::StorageData& record) {
        // The stored record has to go before Load, or Load could find it and never ask the startup
        // source. The lambda owns a copy of the record, so the pointer it returns does not depend
        // on the caller's argument staying alive.
        engine::PlayerPrefs::DeleteKey(storage.Key());
        storage.SetStartupSource([record] { return &record; });
        storage.Load();
        storage.Save();
        // Cleared last, so nothing raised or logged while loading and saving is counted against
        // the case.
        events.clear();
        logLines.clear();
    }

    // One list for both storages. Cases compare it whole, so an extra, missing or swapped event
    // fails them.
    std::vector<std::string> events;
};

// Builds a record from (id, isShared) pairs in the given order; without a second argument the
// story list is empty.
VisitorStorage::StorageData Visitors(std::vector<std::pair<int, bool>> visitors,
                                     std::vector<std::int32_t> stories = {}) {
    VisitorStorage::StorageData data;
    for (auto [id, shared] : visitors) {
        data.visitors.emplace_back(id);
        // The constructor takes the id alone and leaves a visitor unshared, so the flag is set on
        // the entry just added.
        data.visitors.back().isShared = shared;
    }
    data.storyIDs = std::move(stories);
    return data;
}

AreaProductStorage::AreaProductData Product(int id, int grade, std::int64_t amount) {
    AreaProductStorage::AreaProductData product(id);
    product.grade = grade;
    product.amount = amount;
    return product;
}

AreaProductStorage::StorageData Products(std::vector<AreaProductStorage::AreaProductData> products) {
    AreaProductStorage::StorageData data;
    data.products = std::move(products);
    return data;
}

// The whole text is compared, so key names, key order and list order count as part of the stored
// format, and changing one of them fails here. The lists are deliberately out of id order (3
// before 1, 7 before 1) to show that writing does not sort them. The amount 9000000000000000000
// needs 64 bits and must appear in plain digits.
TEST_F(VisitorAreaProductStorageTest, RecordLayouts) {
    struct Case {
        const char* name;
        std::string json;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"empty visitors", engine::Json::ToJson(VisitorStorage::StorageData{}), R"({"visitors":[],"storyIDs":[]})"},
        {"visitors", engine::Json::ToJson(Visitors({{3, true}, {1, false}}, {5, 2})),
         R"({"visitors":[{"id":3,"isShared":true},{"id":1,"isShared":false}],"storyIDs":[5,2]})"},
        {"empty products", engine::Json::ToJson(AreaProductStorage::StorageData{}), R"({"products":[]})"},
        {"products", engine::Json::ToJson(Products({Product(7, 2, 9000000000000000000), Product(1, 0, 0)})),
         R"({"products":[{"id":7,"grade":2,"amount":9000000000000000000},{"id":1,"grade":0,"amount":0}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.json, c.expected);
    }
    EXPECT_FALSE(VisitorStorage::VisitorData(4).isShared);
    // Records are saved under these names. Under another name, a record already stored would no
    // longer be found.
    EXPECT_EQ(VisitorStorage::StorageKey, "Visitor");
    EXPECT_EQ(AreaProductStorage::StorageKey, "AreaProduct");
}

// A new id goes to the end of the list, raises "collect" before "update", and starts unshared.
// Adding the same id again returns false and logs a line, but raises no event and leaves the
// storage clean.
TEST_F(VisitorAreaProductStorageTest, UnlockingAVisitorCollectsThenUpdatesAndRefusesARepeat) {
    VisitorStorage visitors;
    Start(visitors, Visitors({{2, false}}));

    EXPECT_TRUE(visitors.AddItem(5, CollectHow::UnlockByCondition));
    EXPECT_EQ(events, (std::vector<std::string>{"collect 5", "update 5"}));
    EXPECT_TRUE(visitors.IsDirty());
    // Asserted rather than expected, because the next line reads through the pointer and would
    // crash on null.
    ASSERT_NE(visitors.GetItem(5), nullptr);
    EXPECT_FALSE(visitors.GetItem(5)->isShared);
    EXPECT_EQ(visitors.HasCount(), 2);
    EXPECT_EQ(visitors.GetExistVisitorIDs(), (std::vector<int>{2, 5}));

    // Winning an unlocked visitor again in the plaza gamble changes nothing.
    visitors.Save();
    events.clear();
    EXPECT_FALSE(visitors.AddItem(5, CollectHow::PlazaGamble));
    EXPECT_TRUE(Logged("VisitorStorage::AddItem: 이미 존재하는 아이템입니다. id(5)"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(visitors.IsDirty());
    EXPECT_EQ(visitors.HasCount(), 2);
}

// The rows run in order on one storage, so a row can rely on an earlier one: visitor 2 is shared
// successfully once, and the same call in the next row must fail. Reordering the rows would change
// their expected results.
TEST_F(VisitorAreaProductStorageTest, VisitorRemovalAndSharedReward) {
    VisitorStorage visitors;
    Start(visitors, Visitors({{2, false}, {4, true}}));

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and receive the
        // storage as an argument.
        bool (*call)(VisitorStorage&);
        bool result;
        std::vector<std::string> events;
        bool dirty;
    };
    const std::vector<Case> cases = {
        {"share a locked visitor", [](VisitorStorage& s) { return s.SetShared(9); }, false, {}, false},
        {"share an unlocked one", [](VisitorStorage& s) { return s.SetShared(2); }, true, {"update 2"}, true},
        // The reward was taken: the book must not grant it again.
        {"share it again", [](VisitorStorage& s) { return s.SetShared(2); }, false, {}, false},
        {"share a stored shared one", [](VisitorStorage& s) { return s.SetShared(4); }, false, {}, false},
        {"remove a locked visitor",
         [](VisitorStorage& s) { return s.RemoveItem(9, ConsumeWhere::None); },
         false,
         {},
         false},
        {"remove an unlocked one",
         [](VisitorStorage& s) { return s.RemoveItem(4, ConsumeWhere::None); },
         true,
         {"update 4"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving before the call lowers the dirty flag, so the flag checked afterwards belongs to
        // this row alone. Refusals here are silent, unlike adding a visitor twice, hence the check
        // for an empty log.
        visitors.Save();
        events.clear();
        logLines.clear();
        EXPECT_EQ(c.call(visitors), c.result);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(visitors.IsDirty(), c.dirty);
        EXPECT_TRUE(logLines.empty());
    }
    EXPECT_TRUE(visitors.GetItem(2)->isShared);
    EXPECT_FALSE(visitors.ExistVisitor(4));
    EXPECT_TRUE(visitors.Save());
    // Shows the sum of the rows in the stored text: visitor 2 is kept and now shared, visitor 4 is
    // gone.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Visitor"), R"({"visitors":[{"id":2,"isShared":true}],"storyIDs":[]})");
}

// Ids of zero and below are refused even though they are not in the list, and 3 is refused because
// the starting record has it. Story 5 succeeds once and then counts as a repeat, so the order of
// the rows matters. A refusal neither raises an event nor logs.
TEST_F(VisitorAreaProductStorageTest, StoriesAreCollectedOnceAndOnlyAboveZero) {
    VisitorStorage visitors;
    Start(visitors, Visitors({}, {3}));

    struct Case {
        int storyID;
        bool result;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {-2, false}, {3, false}, {5, true}, {5, false}}) {
        SCOPED_TRACE(c.storyID);
        EXPECT_EQ(visitors.AddStory(c.storyID, CollectHow::Etc), c.result);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"story 5"}));
    EXPECT_TRUE(logLines.empty());
    EXPECT_TRUE(visitors.ExistStory(5));
    EXPECT_FALSE(visitors.ExistStory(0));
    EXPECT_EQ(visitors.Data().storyIDs, (std::vector<std::int32_t>{3, 5}));
}

// Applying a server document begins again from the startup record, not from the current one. A
// list in the document replaces the startup list, even when it is empty; a missing or null list
// leaves the startup list in place, as story 7 shows in the "no stories" row. A null document
// returns false, yet the record still goes back to the startup one.
TEST_F(VisitorAreaProductStorageTest, ServerDocumentsReplaceTheListsTheyCarry) {
    const VisitorStorage::StorageData startup = Visitors({{1, false}}, {7});
    struct Case {
        const char* name;
        const char* document;
        bool result;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"both lists", R"({"visitors":[{"id":3,"isShared":true}],"storyIDs":[4,6]})", true,
         R"({"visitors":[{"id":3,"isShared":true}],"storyIDs":[4,6]})"},
        {"empty stories", R"({"visitors":[{"id":3}],"storyIDs":[]})", true,
         R"({"visitors":[{"id":3,"isShared":false}],"storyIDs":[]})"},
        {"no stories", R"({"visitors":[]})", true, R"({"visitors":[],"storyIDs":[7]})"},
        {"null visitors", R"({"visitors":null,"storyIDs":[2]})", true,
         R"({"visitors":[{"id":1,"isShared":false}],"storyIDs":[2]})"},
        {"null document", "null", false, R"({"visitors":[{"id":1,"isShared":false}],"storyIDs":[7]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitorStorage visitors;
        Start(visitors, startup);
        // A local change that has to disappear: visitor 8 is in none of the expected texts,
        // including the one for the refused document.
        visitors.AddItem(8, CollectHow::Test);
        const engine::JsonValue document = engine::JsonValue::parse(c.document);
        EXPECT_EQ(visitors.SetDataFromDB(&document), c.result);
        EXPECT_EQ(visitors.ToJson(), c.expected);
        // Adding visitor 8 had already raised the flag, so this shows it is still up after the
        // call, for the refused document as well. The save below then writes the new record.
        EXPECT_TRUE(visitors.IsDirty());
        EXPECT_TRUE(visitors.Save());
        EXPECT_EQ(engine::PlayerPrefs::GetString("Visitor"), c.expected);
    }
}

TEST_F(VisitorAreaProductStorageTest, UnlockingAProductStartsEmptyAndRefusesARepeat) {
    AreaProductStorage products;
    // The type of the second parameter follows from the first argument, so empty braces are
    // accepted here and mean a record without products.
    Start(products, {});

    EXPECT_TRUE(products.AddItem(11, CollectHow::BuyAreaProduct));
    // The unlock is announced first, then an update with nothing gained and nothing held: amount
    // 0, total 0.
    EXPECT_EQ(events, (std::vector<std::string>{"product 11", "update 11 0 0"}));
    EXPECT_TRUE(products.IsDirty());
    ASSERT_NE(products.GetItem(11), nullptr);
    EXPECT_EQ(products.GetItemGrade(11), 0);
    EXPECT_EQ(products.GetItemAmount(11), 0);
    EXPECT_EQ(products.HasCount(), 1);

    products.Save();
    events.clear();
    EXPECT_FALSE(products.AddItem(11, CollectHow::Test));
    EXPECT_TRUE(Logged("AreaProductStorage::AddItem: 이미 존재하는 아이템입니다. id(11)"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(products.IsDirty());
}

// A product that is not in the list reads as grade 0 and amount 0, and gaining some of it does not
// unlock it. So 9 "has" an amount of 0 but not of 1. These calls must leave no event and no dirty
// flag behind, and the total stays 4 + 6 = 10.
TEST_F(VisitorAreaProductStorageTest, AmountsOfLockedProducts) {
    AreaProductStorage products;
    Start(products, Products({Product(1, 2, 4), Product(2, 0, 6)}));

    EXPECT_EQ(products.IncreaseAmount(9, 5, CollectHow::Harvest), 0);
    EXPECT_FALSE(products.IsExist(9));
    // A decrease answers with a pair: whether it was done, and the amount held afterwards.
    EXPECT_EQ(products.DecreaseAmount(9, 1, ConsumeWhere::ItemMaking), std::make_pair(false, std::int64_t{0}));
    EXPECT_EQ(products.GetItemGrade(9), 0);
    EXPECT_EQ(products.GetItemAmount(9), 0);
    EXPECT_TRUE(products.HasAmount(9, 0));
    EXPECT_FALSE(products.HasAmount(9, 1));
    EXPECT_FALSE(products.RemoveItem(9, ConsumeWhere::None));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(products.IsDirty());
    EXPECT_EQ(products.GetTotalAmount(), 10);
    EXPECT_EQ(products.GetItemGrade(1), 2);
}

TEST_F(VisitorAreaProductStorageTest, IncreasesAndDecreases) {
    struct Case {
        const char* name;
        std::int64_t held;
        bool increase;
        std::int64_t amount;
        CollectHow how;
        std::int64_t total;
        // The expected dirty flag in every row. For a spend it is also the first half of the
        // returned pair; a gain returns just the total.
        bool done;
        std::vector<std::string> events;
        // Null means that nothing at all may be logged.
        const char* log;
    };
    // A gain raises "update" first, and harvesting or fishing adds its own event after it. In the
    // overflow row the total stays at the maximum, but the gain still counts as done and the event
    // reports the 1 asked for, not the 0 gained. A spend reports a negative amount: 3 less 1 gives
    // "1 -1 2". Spending 5 of 3 is refused as a whole rather than emptying the stock, and without
    // a log line; negative amounts are refused with one.
    const std::vector<Case> cases = {
        {"harvest", 3, true, 4, CollectHow::Harvest, 7, true, {"update 1 4 7", "harvest 1 4 7"}, nullptr},
        {"fishing", 3, true, 1, CollectHow::Fishing, 4, true, {"update 1 1 4", "fishing 1 1 4"}, nullptr},
        {"other reason", 3, true, 2, CollectHow::DeliveryReward, 5, true, {"update 1 2 5"}, nullptr},
        {"zero", 3, true, 0, CollectHow::Harvest, 3, false, {}, nullptr},
        {"overflow",
         kVisitorAreaProductStorageMax,
         true,
         1,
         CollectHow::Test,
         kVisitorAreaProductStorageMax,
         true,
         {"update 1 1 9223372036854775807"},
         "AreaProductStorage::IncreaseAmount : Arithmetic operation resulted in an overflow., amount=1"},
        {"negative gain", 3, true, -2, CollectHow::Test, 3, false, {}, "a negative amount is refused"},
        {"spend all", 3, false, 3, CollectHow::None, 0, true, {"update 1 -3 0"}, nullptr},
        {"spend some", 3, false, 1, CollectHow::None, 2, true, {"update 1 -1 2"}, nullptr},
        {"spend too much", 3, false, 5, CollectHow::None, 3, false, {}, nullptr},
        {"negative spend", 3, false, -1, CollectHow::None, 3, false, {}, "a negative amount is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaProductStorage products;
        Start(products, Products({Product(1, 0, c.held)}));
        if (c.increase) {
            EXPECT_EQ(products.IncreaseAmount(1, c.amount, c.how), c.total);
        } else {
            EXPECT_EQ(products.DecreaseAmount(1, c.amount, ConsumeWhere::AquariumDisplay),
                      std::make_pair(c.done, c.total));
        }
        EXPECT_EQ(products.GetItemAmount(1), c.total);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(products.IsDirty(), c.done);
        if (c.log)
            EXPECT_TRUE(Logged(c.log));
        else
            EXPECT_TRUE(logLines.empty());
    }
}

// A bare comparison would accept -1, since 3 is at least -1, so negative amounts need their own
// refusal. Exactly the held amount is enough; one more is not.
TEST_F(VisitorAreaProductStorageTest, NegativeAmountsAreNoAmountOneCanHold) {
    AreaProductStorage products;
    Start(products, Products({Product(1, 0, 3)}));
    EXPECT_FALSE(products.HasAmount(1, -1));
    EXPECT_TRUE(products.HasAmount(1, 3));
    EXPECT_FALSE(products.HasAmount(1, 4));
}

// Adding 5 to the largest value would overflow a signed 64-bit sum, so the total has to be capped
// while adding.
TEST_F(VisitorAreaProductStorageTest, TotalAmountStopsAtTheLargestValue) {
    AreaProductStorage products;
    Start(products, Products({Product(1, 0, kVisitorAreaProductStorageMax), Product(2, 0, 5)}));
    EXPECT_EQ(products.GetTotalAmount(), kVisitorAreaProductStorageMax);
}

// The second argument is the highest grade allowed, and one call raises the grade by one step. An
// upgrade is reported as an update with amount 0 and the unchanged total, here "1 0 8".
TEST_F(VisitorAreaProductStorageTest, UpgradesStopAtTheMaximumGrade) {
    AreaProductStorage products;
    Start(products, Products({Product(1, 1, 8), Product(2, 5, 0)}));

    EXPECT_TRUE(products.UpgradeItem(1, 2));
    EXPECT_EQ(events, (std::vector<std::string>{"update 1 0 8"}));
    EXPECT_EQ(products.GetItemGrade(1), 2);
    EXPECT_TRUE(products.IsDirty());

    products.Save();
    events.clear();
    EXPECT_FALSE(products.UpgradeItem(1, 2));
    EXPECT_TRUE(Logged("AreaProductStorage::UpgradeItem: 이미 최고 등급입니다. id(1), grade(2), maxGrade(2)"));

    // A stored grade above the maximum is brought back in memory without dirtying the storage.
    EXPECT_FALSE(products.UpgradeItem(2, 3));
    // The line gives the grade as it was before the correction, 5, while the check below already
    // reads 3.
    EXPECT_TRUE(Logged("AreaProductStorage::UpgradeItem: 이미 최고 등급입니다. id(2), grade(5), maxGrade(3)"));
    EXPECT_EQ(products.GetItemGrade(2), 3);

    EXPECT_FALSE(products.UpgradeItem(9, 3));
    EXPECT_TRUE(Logged("AreaProductStorage::UpgradeItem: 존재하지 않는 아이템입니다. id(9)"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(products.IsDirty());
}

// The event carries the removed amount as a positive number with a total of 0, "1 6 0". Spending
// the same 6 would read "1 -6 0", so a listener must not take the sign as the direction of the
// change.
TEST_F(VisitorAreaProductStorageTest, RemovingAProductReportsWhatItHeld) {
    AreaProductStorage products;
    Start(products, Products({Product(1, 0, 6), Product(2, 0, 1)}));
    EXPECT_TRUE(products.RemoveItem(1, ConsumeWhere::None));
    EXPECT_EQ(events, (std::vector<std::string>{"update 1 6 0"}));
    EXPECT_TRUE(products.IsDirty());
    EXPECT_FALSE(products.IsExist(1));
    EXPECT_EQ(products.HasCount(), 1);
}

// Follows the same rules as the visitor documents. An entry that carries just its id gets grade 0
// and amount 0, while an empty list removes the startup product.
TEST_F(VisitorAreaProductStorageTest, ProductServerDocuments) {
    const AreaProductStorage::StorageData startup = Products({Product(1, 0, 2)});
    struct Case {
        const char* name;
        const char* document;
        bool result;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"products", R"({"products":[{"id":4,"grade":1,"amount":30},{"id":2}]})", true,
         R"({"products":[{"id":4,"grade":1,"amount":30},{"id":2,"grade":0,"amount":0}]})"},
        {"empty list", R"({"products":[]})", true, R"({"products":[]})"},
        {"no list", R"({})", true, R"({"products":[{"id":1,"grade":0,"amount":2}]})"},
        {"null document", "null", false, R"({"products":[{"id":1,"grade":0,"amount":2}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaProductStorage products;
        Start(products, startup);
        // Raises product 1 from 2 to 12. The rows that fall back to the startup record expect 2
        // again, so this gain must not survive.
        products.IncreaseAmount(1, 10, CollectHow::Test);
        const engine::JsonValue document = engine::JsonValue::parse(c.document);
        EXPECT_EQ(products.SetDataFromDB(&document), c.result);
        EXPECT_EQ(products.ToJson(), c.expected);
        EXPECT_TRUE(products.Save());
        EXPECT_EQ(engine::PlayerPrefs::GetString("AreaProduct"), c.expected);
    }
}

TEST_F(VisitorAreaProductStorageTest, RecordsSurviveARestart) {
    {
        VisitorStorage visitors;
        AreaProductStorage products;
        Start(visitors, {});
        // This deletes the products' own key, so the visitor storage started just before keeps its
        // record.
        Start(products, {});
        visitors.AddItem(3, CollectHow::Test);
        visitors.SetShared(3);
        visitors.AddStory(6, CollectHow::Test);
        products.AddItem(2, CollectHow::Test);
        products.IncreaseAmount(2, 40, CollectHow::Harvest);
        products.UpgradeItem(2, 4);
        EXPECT_TRUE(visitors.Save());
        EXPECT_TRUE(products.Save());
    }
    // New objects that have nothing but the preferences store to read from. Start is not used here
    // because it would delete the saved records first.
    VisitorStorage visitors;
    AreaProductStorage products;
    EXPECT_TRUE(visitors.Load());
    EXPECT_TRUE(products.Load());
    EXPECT_FALSE(visitors.IsDirty());
    EXPECT_TRUE(visitors.GetItem(3)->isShared);
    EXPECT_TRUE(visitors.ExistStory(6));
    EXPECT_EQ(products.GetItemAmount(2), 40);
    // The limit of 4 passed above is no target: a single upgrade took the grade from 0 to 1.
    EXPECT_EQ(products.GetItemGrade(2), 1);
}

} // namespace
