/*
 * Runs the currency, user and social storages through their public calls and checks what each
 * change leaves behind: the returned value, the dirty mark, the events and the server reports.
 * StorageTest subscribes to the static events and installs a FakeReport, so both arrive as
 * formatted lines that are compared whole, order included. Start gives a storage its record, saves
 * it and empties both lists, so that what follows comes from the call under test. Preferences stay
 * in memory except in the restart test, which opens a file. The social tests have their own
 * fixture with a replaced device clock and a fixed time zone, because a gift's day turns at local
 * midnight.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/data/storages/CurrencyStorage.h"
#include "game/data/storages/IServerReport.h"
#include "game/data/storages/SocialStorage.h"
#include "game/data/storages/UserStorage.h"
#include "game/tables/TableContainer.h"
#include "vantor/Time/TimeManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Managed::CollectHow;
using Managed::ConsumeWhere;
using Managed::CurrencyCode;

// Amounts and experience stop at this ceiling instead of wrapping round to a negative number.
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

using Spent = std::pair<bool, std::int64_t>;
using Fished = std::pair<std::int32_t, std::int64_t>;

// Records every report as one line, and answers whether a server session exists.
class FakeReport : public IServerReport {
public:
    // While this is false the storages still change and raise events, but nothing reaches `sent`.
    bool session = true;
    // One line per report, in call order. Enums are printed as numbers, so a Harvest gain of 25
    // coins reads "collect how=23 currency=1 delta=25".
    std::vector<std::string> sent;

    bool HasServerSession() const override { return session; }
    void CurrencyCollect(CollectHow how, CurrencyCode currency, std::int64_t delta) override {
        sent.push_back(engine::Format("collect how={0} currency={1} delta={2}", how, currency, delta));
    }
    void ExpCollect(CollectHow how, std::int64_t delta) override {
        sent.push_back(engine::Format("exp how={0} delta={1}", how, delta));
    }
    void CurrencyConsume(ConsumeWhere where, CurrencyCode currency, std::int64_t delta) override {
        sent.push_back(engine::Format("consume where={0} currency={1} delta={2}", where, currency, delta));
    }
    void UpdatePreference(const std::string& langCode) override { sent.push_back("language " + langCode); }
};

// The storages' events written as lines in the order they arrive.
class StorageTest : public EngineTest {
protected:
    // The store is switched to memory before a test can load a storage. The events are static, so
    // one subscription hears every storage a test creates, not a single instance.
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        // The fixture keeps its own shared pointer, so a test can still read `sent` after a
        // process reset has dropped the installed reporter.
        IServerReport::SetReporter(report);
        // The total is the balance after the change and the amount is the signed change: spending
        // all of 300 coins gives "update 1 0 -300".
        CurrencyStorage::OnUpdateCurrency.Subscribe([this](CurrencyCode code, std::int64_t total, std::int64_t amount) {
            events.push_back(engine::Format("update {0} {1} {2}", code, total, amount));
        });
        CurrencyStorage::OnCollectCurrency.Subscribe(
            [this](CurrencyCode code, std::int64_t total, std::int64_t amount) {
                events.push_back(engine::Format("collect {0} {1} {2}", code, total, amount));
            });
        UserStorage::OnUpdateExp.Subscribe([this](std::int64_t exp, std::int64_t amount) {
            events.push_back(engine::Format("exp {0} {1}", exp, amount));
        });
        // Level and exp are the state after the climb, maxExp is a requirement from the curve, and
        // increased is the number of levels gained at once.
        UserStorage::OnFishingLevelUp.Subscribe(
            [this](std::int32_t level, std::int64_t exp, std::int64_t maxExp, std::int32_t increased) {
                events.push_back(engine::Format("levelUp {0} {1} {2} {3}", level, exp, maxExp, increased));
            });
        // The last value is the whole gain as requested, not what is left after paying for levels.
        UserStorage::OnUpdateFishingExp.Subscribe(
            [this](std::int32_t level, std::int64_t exp, std::int64_t maxExp, std::int64_t amount) {
                events.push_back(engine::Format("fishingExp {0} {1} {2} {3}", level, exp, maxExp, amount));
            });
    }

    // A storage holding `record`, saved so that it starts clean and without events.
    template <class TStorage> void Start(TStorage& storage, const typename TStorage::StorageData& record) {
        // The lambda captures a copy of the record, so the pointer it returns does not depend on
        // the argument, which is often a temporary such as Coins(100).
        storage.SetStartupSource([record] { return &record; });
        storage.Load();
        // Saving clears the dirty mark but also writes the record to the preferences, and a stored
        // record wins over the start-up source on the next Load. Loops that call Start repeatedly
        // therefore delete the preferences first.
        storage.Save();
        // Emptied last, so that anything raised or reported by Load and Save is not counted
        // against the test.
        events.clear();
        report->sent.clear();
    }

    std::shared_ptr<FakeReport> report = std::make_shared<FakeReport>();
    std::vector<std::string> events;
};

// Holds a Coin entry and nothing else. Tests rely on the other currencies having no entry when
// they check first gains and refused spends.
CurrencyStorage::StorageData Coins(std::int64_t coins) {
    CurrencyStorage::StorageData data;
    data.currencies.emplace_back(CurrencyCode::Coin, coins);
    return data;
}

// ---- Currency ----

using CurrencyStorageTest = StorageTest;

// The stored text is compared whole, so a renamed key, a changed currency number or a different
// field order fails here. An empty record still writes its list as [].
TEST_F(CurrencyStorageTest, RecordLayout) {
    CurrencyStorage::StorageData data = Coins(500);
    data.currencies.emplace_back(CurrencyCode::Gem, 3);
    EXPECT_EQ(engine::Json::ToJson(data), R"({"currencies":[{"code":1,"amount":500},{"code":101,"amount":3}]})");
    EXPECT_EQ(engine::Json::ToJson(CurrencyStorage::StorageData{}), R"({"currencies":[]})");
}

TEST_F(CurrencyStorageTest, GainsRaiseTheirEventsInOrderAndAreReported) {
    CurrencyStorage storage;
    Start(storage, Coins(100));

    // Coin already has an entry, so the gain raises one update followed by one collect, both with
    // the new total of 125.
    EXPECT_EQ(storage.Increase(CurrencyCode::Coin, 25, CollectHow::Harvest), 125);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(events, (std::vector<std::string>{"update 1 125 25", "collect 1 125 25"}));

    events.clear();
    // Gem has no entry yet. Creating it raises the first update and the gain raises the second,
    // both with amount 7, while the balance ends at 7 and not 14. A listener should take the total
    // and not add up the amounts.
    EXPECT_EQ(storage.Increase(CurrencyCode::Gem, 7, CollectHow::DailyBonus), 7);
    EXPECT_EQ(events, (std::vector<std::string>{"update 101 7 7", "update 101 7 7", "collect 101 7 7"}))
        << "a first gain creates the entry, which raises its own update first";
    EXPECT_EQ(storage.ToJson(), R"({"currencies":[{"code":1,"amount":125},{"code":101,"amount":7}]})");
    EXPECT_EQ(report->sent,
              (std::vector<std::string>{"collect how=23 currency=1 delta=25", "collect how=22 currency=101 delta=7"}));
}

// A zero gain depends on whether the entry exists. For Coin it returns the balance and does
// nothing else; for Shell it goes on to create the entry, raise the full set of first-gain events
// and send a report with delta 0.
TEST_F(CurrencyStorageTest, GainOfZero) {
    CurrencyStorage storage;
    Start(storage, Coins(100));

    EXPECT_EQ(storage.Increase(CurrencyCode::Coin, 0, CollectHow::Etc), 100);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(report->sent.empty());

    EXPECT_EQ(storage.Increase(CurrencyCode::Shell, 0, CollectHow::Etc), 0);
    ASSERT_NE(storage.GetItem(CurrencyCode::Shell), nullptr) << "a zero gain still creates a missing entry";
    EXPECT_EQ(events, (std::vector<std::string>{"update 3 0 0", "update 3 0 0", "collect 3 0 0"}));
    EXPECT_EQ(report->sent, std::vector<std::string>{"collect how=28 currency=3 delta=0"});
}

TEST_F(CurrencyStorageTest, GainsSaturateAtTheLargestValue) {
    struct Case {
        std::int64_t held;
        std::int64_t gain;
        std::int64_t expected;
        bool warned;
    };
    // The second row would pass the limit by 4, so it is clamped and warned about. The third row,
    // kLargest - 5 plus 5, lands exactly on the limit and must not warn.
    const std::vector<Case> cases{
        {kLargest, 1, kLargest, true},
        {kLargest - 1, 5, kLargest, true},
        {kLargest - 5, 5, kLargest, false},
        {0, kLargest, kLargest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // The second and third rows both gain 5, so their warning texts are identical. Without
        // clearing, the second row's line would be found in the third, which expects none.
        logLines.clear();
        // Start saved the previous row's balance. If it stayed in the store, Load would read it in
        // place of this row's start-up record.
        engine::PlayerPrefs::DeleteAll();
        CurrencyStorage storage;
        Start(storage, Coins(c.held));
        EXPECT_EQ(storage.Increase(CurrencyCode::Coin, c.gain, CollectHow::Test), c.expected);
        EXPECT_EQ(storage.GetAmount(CurrencyCode::Coin), c.expected);
        const std::string warning = engine::Format(
            "warning: CurrencyStorage::Increase : Arithmetic operation resulted in an overflow., amount={0}", c.gain);
        EXPECT_EQ(Logged(warning), c.warned);
        // The entry exists, so the two events are update and collect, without the extra update of
        // a creation.
        EXPECT_EQ(events.size(), 2u) << "a saturated gain is still a gain";
        ASSERT_EQ(report->sent.size(), 1u);
        EXPECT_EQ(report->sent[0], engine::Format("collect how=1 currency=1 delta={0}", c.gain))
            << "the report carries the gain's own amount, not what was kept";
    }
}

TEST_F(CurrencyStorageTest, SpendsWithinTheAmountHeld) {
    CurrencyStorage storage;
    Start(storage, Coins(300));

    // One coin more than is held refuses the whole spend. Nothing is taken, and the second value
    // returned is the untouched balance.
    EXPECT_EQ(storage.Decrease(CurrencyCode::Coin, 301, ConsumeWhere::BuyFacility), (Spent{false, 300}));
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(storage.Decrease(CurrencyCode::Acorn, 1, ConsumeWhere::BuyFacility), (Spent{false, 0}))
        << "no entry, nothing to spend";
    EXPECT_TRUE(report->sent.empty());

    // The comparison is inclusive, so holding 300 is enough for 300. A missing entry counts as
    // zero, which is why asking for 0 acorns succeeds.
    EXPECT_TRUE(storage.HasAmount(CurrencyCode::Coin, 300));
    EXPECT_FALSE(storage.HasAmount(CurrencyCode::Coin, 301));
    EXPECT_TRUE(storage.HasAmount(CurrencyCode::Acorn, 0));
    EXPECT_EQ(storage.Decrease(CurrencyCode::Coin, 300, ConsumeWhere::BuyFacility), (Spent{true, 0}));
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(events, std::vector<std::string>{"update 1 0 -300"});
    // The event carries the change as -300, while the report gives the spent amount as a positive
    // 300.
    EXPECT_EQ(report->sent, std::vector<std::string>{"consume where=3 currency=1 delta=300"});
    // Spending down to zero keeps the entry in the record with amount 0.
    EXPECT_EQ(storage.ToJson(), R"({"currencies":[{"code":1,"amount":0}]})");
}

// Covers each call that takes an amount. A refusal must leave the record, the dirty mark, the
// events and the reports alone, and log an error naming the operation.
TEST_F(CurrencyStorageTest, NegativeAmountsAreRefused) {
    struct Case {
        const char* operation;
        std::function<bool(CurrencyStorage&)> run; // true when the call answered "refused"
    };
    // Increase has no refusal flag: it returns the balance it left alone, which is 100 for Coin
    // and 0 for the missing Gem. Those rows therefore compare against the unchanged amount.
    const std::vector<Case> cases{
        {"AddItem", [](CurrencyStorage& s) { return !s.AddItem(CurrencyCode::Gem, -1); }},
        {"Increase", [](CurrencyStorage& s) { return s.Increase(CurrencyCode::Coin, -50, CollectHow::Test) == 100; }},
        {"Increase", [](CurrencyStorage& s) { return s.Increase(CurrencyCode::Gem, -50, CollectHow::Test) == 0; }},
        {"Decrease",
         [](CurrencyStorage& s) {
             // Plain subtraction of -50 would raise the balance to 150, so the sign has to be
             // checked before the arithmetic.
             return s.Decrease(CurrencyCode::Coin, -50, ConsumeWhere::BuyArea) == (Spent{false, 100});
         }},
        {"HasAmount", [](CurrencyStorage& s) { return !s.HasAmount(CurrencyCode::Coin, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Both Increase rows expect the same error text, so a line left over from the first would
        // let the second pass without logging anything.
        logLines.clear();
        engine::PlayerPrefs::DeleteAll();
        CurrencyStorage storage;
        Start(storage, Coins(100));
        EXPECT_TRUE(c.run(storage));
        // Comparing the whole record also shows that a refused gain of Gem creates no entry,
        // unlike a gain of zero.
        EXPECT_EQ(storage.ToJson(), R"({"currencies":[{"code":1,"amount":100}]})");
        EXPECT_FALSE(storage.IsDirty());
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(report->sent.empty());
        EXPECT_TRUE(Logged(std::string("error: CurrencyStorage::") + c.operation + ": a negative amount is refused"));
    }
}

TEST_F(CurrencyStorageTest, EntriesAreCreatedOnceAndRemovedQuietly) {
    CurrencyStorage storage;
    Start(storage, Coins(100));

    // AddItem does not top up an existing entry: it returns false, logs a warning and leaves the
    // record unmarked.
    EXPECT_FALSE(storage.AddItem(CurrencyCode::Coin, 5));
    EXPECT_TRUE(Logged("warning: CurrencyStorage::AddItem: 이미 존재하는 아이템입니다. code(Coin)"));
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(storage.AddItem(CurrencyCode::Acorn, 4));
    // AddItem raises one update and no collect. This is the extra line that a first gain through
    // Increase shows.
    EXPECT_EQ(events, std::vector<std::string>{"update 2 4 4"});

    // Saved and emptied so that the checks below see the effects of RemoveItem alone.
    storage.Save();
    events.clear();
    EXPECT_FALSE(storage.RemoveItem(CurrencyCode::Gem));
    EXPECT_FALSE(storage.IsDirty());
    // The entry still holds 100 coins, yet removing it raises no event. Code that shows a balance
    // has to read it again after a removal.
    EXPECT_TRUE(storage.RemoveItem(CurrencyCode::Coin));
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(storage.GetItem(CurrencyCode::Coin), nullptr);
    // A missing entry is null through GetItem but 0 through GetAmount, so callers of GetItem need
    // a null check and callers of GetAmount do not.
    EXPECT_EQ(storage.GetAmount(CurrencyCode::Coin), 0);
    EXPECT_EQ(storage.ToJson(), R"({"currencies":[{"code":2,"amount":4}]})");
}

TEST_F(CurrencyStorageTest, ReportsNeedAReporterWithASession) {
    CurrencyStorage storage;
    Start(storage, Coins(100));

    report->session = false;
    storage.Increase(CurrencyCode::Coin, 1, CollectHow::Test);
    storage.Decrease(CurrencyCode::Coin, 1, ConsumeWhere::BuyArea);
    EXPECT_TRUE(report->sent.empty());
    // The gain raises update and collect and the spend raises one update, which makes three.
    EXPECT_EQ(events.size(), 3u) << "the events do not depend on the session";

    // The session is restored before the reset, so that the missing reporter is the one reason
    // left for the next gain going unreported.
    report->session = true;
    engine::ProcessReset::ResetAll();
    EXPECT_EQ(IServerReport::Reporter(), nullptr) << "a process reset forgets the reporter";
    storage.Increase(CurrencyCode::Coin, 1, CollectHow::Test);
    EXPECT_TRUE(report->sent.empty());
    EXPECT_TRUE(storage.IsDirty());

    IServerReport::SetReporter(report);
    // The value is 4294967301, which would shrink to 5 if cut to 32 bits. It also has to come
    // before the spend, because it lifts the balance to 4294967402, enough to cover the 3000000000
    // taken next.
    storage.Increase(CurrencyCode::Coin, (1LL << 32) + 5, CollectHow::Test);
    storage.Decrease(CurrencyCode::Coin, 3'000'000'000LL, ConsumeWhere::BuyArea);
    EXPECT_EQ(report->sent, (std::vector<std::string>{"collect how=1 currency=1 delta=4294967301",
                                                      "consume where=1 currency=1 delta=3000000000"}))
        << "amounts are reported whole, in 64 bits";
}

// ---- User ----

class UserStorageTest : public StorageTest {
protected:
    // The scene's table container, with a fishing curve of (level, requirement) rows.
    TableContainer* CreateTables(const std::vector<std::pair<int, std::int64_t>>& levels) {
        // The container is not handed to a UserStorage. Creating it as a component in the scene is
        // enough for the storage to read its rows.
        auto* tables = engine::GameObject::Create("Tables")->AddComponent<TableContainer>();
        SetCurve(*tables, levels);
        return tables;
    }
    // Replaces the rows instead of adding to them, so one container can serve several curves in
    // turn. The level is a value in the row and not its position, so a curve may have gaps or
    // start above 1.
    static void SetCurve(TableContainer& tables, const std::vector<std::pair<int, std::int64_t>>& levels) {
        tables.FishingLevel().list.clear();
        for (const auto& [level, exp] : levels) {
            auto row = std::make_shared<FishingLevelTable::Unit>();
            row->level = level;
            row->exp = exp;
            tables.FishingLevel().list.push_back(row);
        }
    }

    static UserStorage::StorageData Fishing(int level, std::int64_t exp) {
        UserStorage::StorageData data;
        data.fishingLevel = UserStorage::FishingLevelData(level, exp);
        return data;
    }
};

// A default record starts at fishing level 1, not 0. A firstTimeStamp of 0 stands for no first
// play yet, and the day count below relies on that.
TEST_F(UserStorageTest, RecordLayout) {
    EXPECT_EQ(engine::Json::ToJson(UserStorage::StorageData{}),
              R"({"nickname":"","userIcon":{"code":0,"id":0},"exp":0,"fishingLevel":{"level":1,"exp":0},)"
              R"("firstTimeStamp":0,"breakBeginTimeStamp":0})");
}

TEST_F(UserStorageTest, ExperienceGainsAndDecreases) {
    UserStorage storage;
    UserStorage::StorageData start;
    start.exp = 40;
    Start(storage, start);

    // A zero gain returns the current experience without marking, raising or reporting anything.
    EXPECT_EQ(storage.IncreaseExp(0, CollectHow::Test), 40);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(report->sent.empty());

    EXPECT_EQ(storage.IncreaseExp(222, CollectHow::Test), 262);
    EXPECT_EQ(storage.Exp(), 262);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(report->sent, std::vector<std::string>{"exp how=1 delta=222"});

    // The gain above left the mark set. Without this save it could not be seen whether the refused
    // decrease touches the record.
    storage.Save();
    EXPECT_EQ(storage.DecreaseExp(263), (Spent{false, 262}));
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(storage.DecreaseExp(262), (Spent{true, 0}));
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(events, (std::vector<std::string>{"exp 262 222", "exp 0 -262"}));
    EXPECT_EQ(report->sent.size(), 1u) << "a decrease is not reported";
}

TEST_F(UserStorageTest, ExperienceSaturates) {
    UserStorage storage;
    UserStorage::StorageData start;
    start.exp = kLargest - 1;
    Start(storage, start);

    // kLargest - 1 plus 2 passes the limit by one, so the result is clamped, while the event still
    // carries the requested amount of 2.
    EXPECT_EQ(storage.IncreaseExp(2, CollectHow::QuestReward), kLargest);
    EXPECT_TRUE(Logged("warning: UserStorage::IncreaseExp : Arithmetic operation resulted in an overflow., amount=2"));
    // Already at the limit, the gain changes nothing, yet it still raises its event with amount 1.
    EXPECT_EQ(storage.IncreaseExp(1, CollectHow::QuestReward), kLargest);
    EXPECT_EQ(events,
              (std::vector<std::string>{engine::Format("exp {0} 2", kLargest), engine::Format("exp {0} 1", kLargest)}));
}

TEST_F(UserStorageTest, NegativeAmountsAreRefused) {
    // Level 1 is not the highest of this curve, so the fishing gain is turned away for its sign
    // and not because there is no level left to climb.
    CreateTables({{1, 100}, {2, 200}});
    UserStorage storage;
    UserStorage::StorageData start = Fishing(1, 10);
    start.exp = 50;
    Start(storage, start);
    const std::string before = storage.ToJson();

    EXPECT_EQ(storage.IncreaseExp(-5, CollectHow::Test), 50);
    EXPECT_EQ(storage.DecreaseExp(-5), (Spent{false, 50}));
    EXPECT_EQ(storage.GainFishingExp(-5), (Fished{1, 10}));
    EXPECT_EQ(storage.ToJson(), before);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(report->sent.empty());
    for (const char* operation : {"IncreaseExp", "DecreaseExp", "GainFishingExp"})
        EXPECT_TRUE(Logged(std::string("error: UserStorage::") + operation + ": a negative amount is refused"))
            << operation;
}

// A gain is added to the current experience, then each requirement that is met is subtracted and
// raises the level by one. From level 1 with 0, a gain of 350 pays 100 and 200 and leaves 50 at
// level 3, so the climb covers two levels in one levelUp event.
TEST_F(UserStorageTest, FishingLevelsClimbWithTheirRequirements) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::int64_t>> table;
        UserStorage::FishingLevelData start;
        std::int64_t gain;
        std::pair<std::int32_t, std::int64_t> result;
        // An empty list means the gain had no effect at all. It also decides the expected dirty
        // mark at the end of the loop.
        std::vector<std::string> events;
    };
    // Level 4 is the highest here. A gain that reaches it keeps the rest, as 350 from {3, 0} pays
    // 300 and leaves 50, but a gain made while already there is dropped whole.
    const std::vector<std::pair<int, std::int64_t>> curve{{1, 100}, {2, 200}, {3, 300}, {4, 400}};
    // Two rows cover gaps in the curve. Climbing into level 3 without a row ends with 0
    // experience, not the 50 left over, and the events repeat 200, the last requirement found.
    // Starting at a level without a row just adds the gain and gives the requirement as 0.
    const std::vector<Case> cases{
        {"two levels at once", curve, {1, 0}, 350, {3, 50}, {"levelUp 3 50 300 2", "fishingExp 3 50 300 350"}},
        {"exactly the requirement", curve, {1, 0}, 100, {2, 0}, {"levelUp 2 0 200 1", "fishingExp 2 0 200 100"}},
        {"short of the next level", curve, {2, 20}, 30, {2, 50}, {"fishingExp 2 50 200 30"}},
        {"up to the highest level", curve, {3, 0}, 350, {4, 50}, {"levelUp 4 50 400 1", "fishingExp 4 50 400 350"}},
        {"already at the highest level", curve, {4, 10}, 500, {4, 10}, {}},
        {"a gain of zero", curve, {1, 10}, 0, {1, 10}, {}},
        {"a level without a row",
         {{1, 100}, {2, 200}, {4, 400}},
         {1, 0},
         350,
         {3, 0},
         {"levelUp 3 0 200 2", "fishingExp 3 0 200 350"}},
        {"a starting level without a row", {{2, 200}, {3, 300}}, {1, 0}, 500, {1, 500}, {"fishingExp 1 500 0 500"}},
    };
    TableContainer* tables = CreateTables({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start saves a record for each case, and the next storage would load that one instead of
        // its own starting level.
        engine::PlayerPrefs::DeleteAll();
        SetCurve(*tables, c.table);
        UserStorage storage;
        Start(storage, Fishing(c.start.level, c.start.exp));

        EXPECT_EQ(storage.GainFishingExp(c.gain), c.result);
        EXPECT_EQ(storage.FishingLevel(), c.result.first);
        EXPECT_EQ(storage.GetFishingExp(), c.result.second);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(storage.IsDirty(), !c.events.empty());
    }
}

// The sum is clamped to kLargest before the climb begins. Levels 1 and 2 then take 100 and 200,
// which leaves kLargest - 300 at level 3. The climb stops there, as that is the last row, although
// the rest is far above its 300.
TEST_F(UserStorageTest, FishingExperienceSaturates) {
    CreateTables({{1, 100}, {2, 200}, {3, 300}});
    UserStorage storage;
    Start(storage, Fishing(1, kLargest - 10));
    EXPECT_EQ(storage.GainFishingExp(20), (Fished{3, kLargest - 300}));
    EXPECT_TRUE(
        Logged("warning: UserStorage::GainFishingExp : Arithmetic operation resulted in an overflow., gainExp=20"));
}

TEST_F(UserStorageTest, NicknameAndIconAreMarkedBeforeTheirEvents) {
    UserStorage storage;
    Start(storage, {});
    std::vector<std::string> seen;
    // The handlers read the storage at the moment of the event, which shows that the mark is set
    // before the event is raised. They capture locals by reference, so these events may be raised
    // only while this test body runs.
    UserStorage::OnUpdateNickname.Subscribe([&](const std::string& name) {
        seen.push_back("nickname " + name + (storage.IsDirty() ? " dirty" : " clean"));
    });
    // This event has no arguments, so a listener has to read the icon from the storage. The new
    // value must be stored before the event goes out.
    UserStorage::OnUpdateUserIcon.Subscribe([&] {
        seen.push_back(engine::Format("icon {0} {1}{2}", storage.UserIcon().code, storage.UserIcon().id,
                                      storage.IsDirty() ? " dirty" : " clean"));
    });

    storage.SetNickName("Daisy");
    // Saved between the calls so that each "dirty" comes from the setter just before it and not
    // from an earlier one.
    storage.Save();
    storage.SetUserIcon(Managed::Code::StaffDress, 12);
    storage.Save();
    storage.SetUserIcon(Managed::Code::Facility, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"nickname Daisy dirty", "icon 402 12 dirty", "icon 301 3 dirty"}));
    EXPECT_EQ(storage.Nickname(), "Daisy");
    EXPECT_TRUE(Logged("error: Wrong UserIcon Type")) << "a code without an icon is logged but stored";
    EXPECT_EQ(storage.UserIcon(), Managed::Identity(Managed::Code::Facility, 3));
}

// The code selects the table and the id selects the row. Each table holds one row with its own id
// and icon name, so an answer taken from the wrong table would show.
TEST_F(UserStorageTest, IconComesFromItsTableRow) {
    TableContainer* tables = CreateTables({});
    auto staff = std::make_shared<StaffTableUnit>();
    staff->code = Managed::Code::Staff;
    staff->id = 7;
    staff->icon = "icon_staff_7";
    tables->Staff().list = {staff};
    auto dress = std::make_shared<StaffDressTableUnit>();
    dress->code = Managed::Code::StaffDress;
    dress->id = 9;
    dress->icon = "icon_dress_9";
    tables->StaffDress().list = {dress};
    auto visitor = std::make_shared<VisitorTableUnit>();
    visitor->code = Managed::Code::Visitor;
    visitor->id = 11;
    visitor->icon = "icon_visitor_11";
    tables->Visitor().list = {visitor};

    struct Case {
        Managed::Code code;
        int id;
        std::string icon;
    };
    // The last two rows have nothing to find and expect an empty string. They come after the
    // matches, so an icon kept from an earlier case would be noticed.
    const std::vector<Case> cases{
        {Managed::Code::Staff, 7, "icon_staff_7"},
        {Managed::Code::StaffDress, 9, "icon_dress_9"},
        {Managed::Code::Visitor, 11, "icon_visitor_11"},
        {Managed::Code::Staff, 8, ""},
        {Managed::Code::None, 0, ""},
    };
    UserStorage storage;
    Start(storage, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        storage.SetUserIcon(c.code, c.id);
        EXPECT_EQ(storage.GetUserIcon(), c.icon);
    }
}

TEST_F(UserStorageTest, DaysFromTheFirstPlay) {
    const std::int64_t first = 1'700'000'000;
    UserStorage storage;
    Start(storage, {});

    // This read also writes: with no first play stored, it records the given time and marks the
    // record, and it counts that day as 0.
    EXPECT_EQ(storage.GetDaysFromFirstTime(first), 0);
    EXPECT_EQ(storage.Data().firstTimeStamp, first) << "a new record takes the time as its first play";
    EXPECT_TRUE(storage.IsDirty());
    // Days are full spans of 86400 seconds since the first play, not calendar dates, so one second
    // short of a span still gives 0.
    EXPECT_EQ(storage.GetDaysFromFirstTime(first + 86399), 0);
    EXPECT_EQ(storage.GetDaysFromFirstTime(first + 86400), 1);
    EXPECT_EQ(storage.GetDaysFromFirstTime(first + 10 * 86400 + 5), 10);
    EXPECT_EQ(storage.GetDaysFromFirstTime(first - 5), 0) << "a time before the first play";

    // Clears the mark set by the first call above, so the mark checked next can come only from
    // SetStartingTimeStamp.
    storage.Save();
    storage.SetStartingTimeStamp(first + 999);
    EXPECT_EQ(storage.Data().firstTimeStamp, first) << "the first play stays";
    EXPECT_TRUE(storage.IsDirty()) << "but the record is marked all the same";

    storage.Save();
    storage.SetBreakTimeStamp(first + 60);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(storage.Data().breakBeginTimeStamp, first + 60);
}

TEST_F(UserStorageTest, ServerRecordKeepsStartupValuesItLacks) {
    UserStorage::StorageData start;
    start.nickname = "Newcomer";
    start.userIcon = Managed::Identity(Managed::Code::Staff, 1);
    UserStorage storage;
    Start(storage, start);

    // The nickname and icon are left out, so they must keep their start-up values. Keys are
    // matched by name: fishingLevel comes last here, yet is written back before the timestamps.
    engine::JsonValue server = engine::JsonValue::parse(R"({"exp":900,"firstTimeStamp":5,"breakBeginTimeStamp":6,)"
                                                        R"("fishingLevel":{"level":3,"exp":20}})");
    EXPECT_TRUE(storage.SetDataFromDB(&server));
    EXPECT_EQ(storage.ToJson(), R"({"nickname":"Newcomer","userIcon":{"code":401,"id":1},"exp":900,)"
                                R"("fishingLevel":{"level":3,"exp":20},"firstTimeStamp":5,"breakBeginTimeStamp":6})");
    // Taking over a server record does not save it. The mark stays set until a Save writes it to
    // the preferences.
    EXPECT_TRUE(storage.IsDirty());
}

// ---- Round trips and a restart ----

TEST_F(StorageTest, EveryRecordRoundTripsThroughThePreferencesStore) {
    CurrencyStorage currency;
    // There is no start-up source and the store is empty, so the storage begins with an empty
    // record.
    currency.Load();
    currency.Increase(CurrencyCode::Coin, 1234, CollectHow::Test);
    // The largest value must pass through the JSON text unchanged. Reading it as a double would
    // round 9223372036854775807 up by one.
    currency.Increase(CurrencyCode::Gem, kLargest, CollectHow::Test);

    UserStorage user;
    user.Load();
    // Hangul and an emoji check that multi-byte UTF-8 text comes back unchanged.
    user.SetNickName("버터컵 🌼");
    user.SetUserIcon(Managed::Code::Visitor, 601001);
    user.IncreaseExp(4321, CollectHow::Test);
    user.SetStartingTimeStamp(1'700'000'000);
    user.SetBreakTimeStamp(1'700'003'600);

    SocialStorage social;
    social.Load();
    social.AddVisitingGiftSent("friend-a", 1'700'000'100);
    // The quotes in the id have to be escaped in the stored text, or the record could not be
    // parsed again.
    social.AddVisitingGiftSent("friend-\"b\"", 1'700'000'200);

    EXPECT_TRUE(currency.Save());
    EXPECT_TRUE(user.Save());
    EXPECT_TRUE(social.Save());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Currency"),
              R"({"currencies":[{"code":1,"amount":1234},{"code":101,"amount":)" + std::to_string(kLargest) + "}]}");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Social"),
              R"({"visitingGifts":[{"friendId":"friend-a","sentTimeStamp":1700000100},)"
              R"({"friendId":"friend-\"b\"","sentTimeStamp":1700000200}]})");

    // New objects share nothing with the first three, so equal records can only have come through
    // the store.
    CurrencyStorage currencyAgain;
    UserStorage userAgain;
    SocialStorage socialAgain;
    EXPECT_TRUE(currencyAgain.Load());
    EXPECT_TRUE(userAgain.Load());
    EXPECT_TRUE(socialAgain.Load());
    EXPECT_EQ(currencyAgain.ToJson(), currency.ToJson());
    EXPECT_EQ(userAgain.ToJson(), user.ToJson());
    EXPECT_EQ(socialAgain.ToJson(), social.ToJson());
    EXPECT_EQ(userAgain.Nickname(), "버터컵 🌼");
    EXPECT_EQ(currencyAgain.GetAmount(CurrencyCode::Gem), kLargest);
    EXPECT_FALSE(currencyAgain.IsDirty() || userAgain.IsDirty() || socialAgain.IsDirty());
}

TEST_F(StorageTest, AmountsSurviveARestartOfTheProcess) {
    // The process id in the name keeps test processes running at the same time from opening the
    // same file.
    const std::string path = testing::TempDir() + std::to_string(::getpid()) + "_currency_user_restart.db";
    // A file left behind under the same name would supply its own balance in place of the start-up
    // record.
    std::remove(path.c_str());
    ASSERT_TRUE(engine::PlayerPrefs::Open(path).ok);

    const CurrencyStorage::StorageData startup = Coins(500);
    {
        // The inner scope destroys both storages before the store is closed, so the second half
        // has nothing to read but the file.
        CurrencyStorage currency;
        UserStorage user;
        currency.SetStartupSource([&startup] { return &startup; });
        currency.Load();
        user.Load();
        currency.Increase(CurrencyCode::Coin, 250, CollectHow::Harvest);
        currency.Decrease(CurrencyCode::Coin, 100, ConsumeWhere::BuyFacility);
        user.IncreaseExp(75, CollectHow::Harvest);
        currency.Save();
        user.Save();
        // Gained after the last save: lost with the process, as a save was never asked for.
        currency.Increase(CurrencyCode::Coin, 1, CollectHow::Harvest);
    }
    ASSERT_TRUE(engine::PlayerPrefs::Close());
    // Clears the engine's static state within the same process, which takes the place of a real
    // restart.
    engine::Runtime::ResetAll();

    ASSERT_TRUE(engine::PlayerPrefs::Open(path).ok);
    CurrencyStorage currency;
    UserStorage user;
    // The start-up source is offered again, so Load has a choice and must prefer the stored
    // record.
    currency.SetStartupSource([&startup] { return &startup; });
    currency.Load();
    user.Load();
    // 500 + 250 - 100 = 650. A result of 651 would mean the unsaved coin was kept, and 500 that
    // the start-up record was used.
    EXPECT_EQ(currency.GetAmount(CurrencyCode::Coin), 650);
    EXPECT_EQ(user.Exp(), 75);
    EXPECT_FALSE(currency.IsDirty()) << "read from its key, not from the start-up record";

    // The file is closed before it is deleted, and the store goes back to memory so that nothing
    // later depends on it.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::UseMemory();
    // These are the suffixes SQLite gives to its write-ahead log, shared memory file and rollback
    // journal, which can lie beside the main file.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::remove((path + suffix).c_str());
}

// ---- Social ----

class SocialStorageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        const char* zone = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may stop being valid once setenv
        // changes the variable. An empty optional means TZ was not set, which differs from being
        // set to an empty text.
        _savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "Asia/Seoul", 1);
        // Makes the C library read TZ again. Setting the variable alone does not reliably change
        // the local time it has already worked out.
        tzset();
        // The source reads _device on each call, so SetNow can move the time in the middle of a
        // test.
        engine::WallClock::SetSource([this] { return _device; });
    }
    void TearDown() override {
        // The base tear-down runs while the test zone is still in force. The earlier zone, or its
        // absence, is put back afterwards so that later tests in this process are not affected.
        EngineTest::TearDown();
        if (_savedZone)
            setenv("TZ", _savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Seoul is nine hours ahead of UTC and keeps no daylight saving.
    static std::int64_t Seoul(int year, int month, int day, int hour, int minute) {
        // The local time is first built as if it were UTC, then nine hours are taken off. Midnight
        // on 10 March 2024 in Seoul becomes 15:00 UTC on 9 March, or 1709996400 seconds.
        engine::DateTime utc = engine::DateTime(year, month, day, hour, minute, 0, engine::DateTimeKind::Utc);
        return (utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond - 9 * 3600;
    }
    void SetNow(std::int64_t unixSeconds) { _device = engine::WallClock::TimePoint(std::chrono::seconds(unixSeconds)); }
    // SetNow changes the device time alone. A test that leaves out this call has no game clock,
    // whatever the device time is.
    void CreateClock() { engine::GameObject::Create("Clock")->AddComponent<Vantor::TimeUtility::TimeManager>(); }

private:
    engine::WallClock::TimePoint _device{};
    std::optional<std::string> _savedZone;
};

TEST_F(SocialStorageTest, RecordLayout) {
    SocialStorage::StorageData data;
    data.visitingGifts.emplace_back("f1", 123);
    EXPECT_EQ(engine::Json::ToJson(data), R"({"visitingGifts":[{"friendId":"f1","sentTimeStamp":123}]})");
}

TEST_F(SocialStorageTest, OneGiftPerFriendPerDayOfTheGameClock) {
    CreateClock();
    SocialStorage storage;
    storage.Load();
    storage.Save();

    const std::int64_t lateEvening = Seoul(2024, 3, 10, 23, 59);
    // The gift is sent one minute before local midnight, so the next check can cross the day with
    // the smallest step.
    SetNow(lateEvening);
    EXPECT_TRUE(storage.IsSendableVisitingGift("friend-a")) << "never gifted";
    storage.AddVisitingGiftSent("friend-a", lateEvening);
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_FALSE(storage.IsSendableVisitingGift("friend-a"));
    EXPECT_TRUE(storage.IsSendableVisitingGift("friend-A")) << "ids compare exactly";

    // One minute later the friend can be gifted again, so the rule follows the local date and not
    // a span of 24 hours. In UTC both times fall on 10 March, 14:59 and 15:00, so counting UTC
    // days would refuse this gift.
    SetNow(Seoul(2024, 3, 11, 0, 0));
    EXPECT_TRUE(storage.IsSendableVisitingGift("friend-a")) << "from the next local midnight";

    // A second gift to the same friend replaces the time in the existing entry, so the list does
    // not grow with each day.
    storage.AddVisitingGiftSent("friend-a", Seoul(2024, 3, 11, 0, 0));
    EXPECT_EQ(storage.Data().visitingGifts.size(), 1u);
    EXPECT_EQ(storage.Data().visitingGifts[0].sentTimeStamp, Seoul(2024, 3, 11, 0, 0));
    EXPECT_FALSE(storage.IsSendableVisitingGift("friend-a"));
}

TEST_F(SocialStorageTest, OrganizeForgetsEveryPastDay) {
    CreateClock();
    SocialStorage::StorageData start;
    // Entry b lies one minute before today's midnight and c exactly on it, so the boundary itself
    // counts as today. The pairs a, b and d, e are neighbours, so a removal that steps past the
    // next entry would leave one behind.
    start.visitingGifts = {{"a", Seoul(2024, 3, 8, 12, 0)},
                           {"b", Seoul(2024, 3, 9, 23, 59)},
                           {"c", Seoul(2024, 3, 10, 0, 0)},
                           {"d", Seoul(2024, 3, 1, 9, 0)},
                           {"e", Seoul(2024, 2, 28, 9, 0)}};
    SocialStorage storage;
    storage.SetStartupSource([&start] { return &start; });
    storage.Load();
    storage.Save();
    SetNow(Seoul(2024, 3, 10, 8, 0));

    storage.OrganizeVisitingGift();
    EXPECT_EQ(storage.ToJson(), R"({"visitingGifts":[{"friendId":"c","sentTimeStamp":)" +
                                    std::to_string(Seoul(2024, 3, 10, 0, 0)) + "}]}")
        << "neighbouring past entries are all removed";
    EXPECT_TRUE(storage.IsDirty());

    storage.Save();
    // With just today's entry left, the call changes nothing and so must not mark the record.
    storage.OrganizeVisitingGift();
    EXPECT_FALSE(storage.IsDirty()) << "nothing of a past day left";
}

TEST_F(SocialStorageTest, WithoutAGameClockNothingIsSentTwiceOrLost) {
    SocialStorage::StorageData start;
    start.visitingGifts = {{"a", 1}};
    SocialStorage storage;
    storage.SetStartupSource([&start] { return &start; });
    storage.Load();
    storage.Save();
    // This sets the device time but creates no game clock, so the storage cannot tell which day it
    // is.
    SetNow(Seoul(2024, 3, 10, 8, 0));

    // Without a clock, a friend with an entry is refused however old it is; the time stamp 1 lies
    // in 1970. A friend without an entry needs no date comparison and is still allowed.
    EXPECT_FALSE(storage.IsSendableVisitingGift("a"));
    EXPECT_TRUE(storage.IsSendableVisitingGift("b"));
    // With no day to compare against, the clean-up logs an error and keeps the list as it is,
    // without marking the record.
    storage.OrganizeVisitingGift();
    EXPECT_EQ(storage.Data().visitingGifts.size(), 1u);
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_TRUE(Logged("error: SocialStorage::OrganizeVisitingGift: no game clock."));
}

} // namespace
