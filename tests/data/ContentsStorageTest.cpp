/*
 * Checks one storage that holds quests, dialogues, the daily bonus cycle, pass rewards and the
 * reconnection reward, mostly against a clock the test moves by hand. SetUp builds the tables and
 * the clock first; MakeStorage then loads the saved record and lets Initialize add an entry for
 * table rows that have none. Cases change the record through the storage's calls and compare the
 * data, the dirty flag, the log and the events, which the fixture turns into short strings. Making
 * a second storage over the same in-memory preferences plays the part of a restart. Most time
 * rules depend on local midnight, so several cases switch zones and cross daylight-saving nights.
 * The last one holds the delivery storage and the time manager to the same rule.
 */
#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/data/storages/ContentsStorage.h"
#include "game/data/storages/DeliveryOrderStorage.h"
#include "game/tables/TableContainer.h"
#include "vantor/Time/TimeManager.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using QuestCategory = Quest::Category;
using QuestData = ContentsStorage::QuestData;

// A contents storage over small tables, a fixed time zone and a device clock that moves only when the test says.
class ContentsStorageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        // The clock gets its source and a start time before the time component exists, so that
        // component does not begin on the real device time.
        engine::WallClock::SetSource([this] { return _device; });
        SetNow(LocalStamp(2026, 5, 10, 12, 0, 0));
        engine::GameObject::Create("Clock")->AddComponent<Vantor::TimeUtility::TimeManager>();
        tables = engine::GameObject::Create("Tables")->AddComponent<TableContainer>();
        SetQuests({{QuestCategory::Tutorial, {1, 2}},
                   {QuestCategory::Repeat, {10}},
                   {QuestCategory::Daily, {20, 21}},
                   {QuestCategory::Achievement, {30}}});
        SetPasses({100, 500, 1000}, {200});
        SetDailyBonusDays(7);

        // Enums appear as numbers in these strings, so an update of daily quest 20 reads "quest 3
        // 20". Renumbering an enum changes the expected texts throughout the file.
        ContentsStorage::OnUpdateQuest.Subscribe([this](QuestCategory category, int id) {
            events.push_back(engine::Format("quest {0} {1}", category, id));
        });
        ContentsStorage::OnUpdateQuestState.Subscribe([this](QuestCategory category, int id, Quest::State state) {
            events.push_back(engine::Format("state {0} {1} {2}", category, id, state));
        });
        ContentsStorage::OnUpdateDailyBonus.Subscribe(
            [this](int day) { events.push_back(engine::Format("bonus {0}", day)); });
        ContentsStorage::OnUpdatePremiumPass.Subscribe([this](Pass::Category category, bool on) {
            events.push_back(engine::Format("premium {0} {1}", category, on ? 1 : 0));
        });
        ContentsStorage::OnUpdatePass.Subscribe([this](Pass::Category category, Pass::Grade grade, std::int64_t v) {
            events.push_back(engine::Format("pass {0} {1} {2}", category, grade, v));
        });
    }

    // Clears the old table first, so a test can call it again midway to imitate an updated table.
    // A category left out of the argument has no group at all, which Initialize treats differently
    // from a row that is missing within a group.
    void SetQuests(const std::vector<std::pair<QuestCategory, std::vector<int>>>& lists) {
        tables->Quest().categoryDataList.clear();
        for (const auto& [category, ids] : lists) {
            QuestTable::CategoryData group(category);
            for (int id : ids) {
                auto row = std::make_shared<QuestTableUnit>();
                row->id = id;
                row->category = category;
                group.list.push_back(row);
            }
            tables->Quest().categoryDataList.push_back(group);
        }
    }
    // The value of a row is the amount of experience at which that pass step is reached. SetUp
    // gives the first pass steps at 100, 500 and 1000 and the second a single step at 200.
    void SetPasses(const std::vector<std::int64_t>& exp01, const std::vector<std::int64_t>& exp02) {
        tables->Pass().categoryDataList.clear();
        for (auto [category, values] :
             {std::pair{Pass::Category::Exp01, exp01}, std::pair{Pass::Category::Exp02, exp02}}) {
            PassTable::CategoryData group(category);
            for (std::int64_t value : values) {
                auto row = std::make_shared<PassTableUnit>();
                row->value = value;
                group.list.push_back(row);
            }
            tables->Pass().categoryDataList.push_back(group);
        }
    }
    // The number of rows decides when the bonus cycle ends: with seven days, claiming day 7 moves
    // the record to day 8 and the cycle begins again from there.
    void SetDailyBonusDays(int count) {
        tables->DailyBonus().list.clear();
        for (int day = 1; day <= count; ++day) {
            auto row = std::make_shared<DailyBonusTableUnit>();
            row->day = day;
            tables->DailyBonus().list.push_back(row);
        }
    }

    // Loaded and initialised as the storage container does it.
    std::unique_ptr<ContentsStorage> MakeStorage() {
        // Load has to precede Initialize, because Initialize appends entries for rows the loaded
        // record lacks. In the other order, saved progress would not be there to be recognised.
        auto storage = std::make_unique<ContentsStorage>();
        storage->Load();
        storage->Initialize();
        return storage;
    }

    // Unix seconds of a local wall time in the current zone (the hour of a daylight-saving gap is not asked for).
    static std::int64_t LocalStamp(int year, int month, int day, int hour, int minute, int second) {
        std::tm local{};
        // The C calendar struct counts years from 1900 and months from 0, so May 2026 is stored as
        // 126 and 4.
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // The negative value lets mktime work out whether daylight saving applies on that date. A
        // fixed 0 would put New York's summer stamps an hour off.
        local.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&local));
    }
    void SetNow(std::int64_t unixSeconds) { _device = engine::WallClock::TimePoint(std::chrono::seconds(unixSeconds)); }
    static engine::DateTime LocalTime(std::int64_t unixSeconds) {
        return engine::DateTime::FromUnixTimeSeconds(unixSeconds).ToLocalTime();
    }

    // A member, so the zone is in force before SetUp computes its first local stamp. A test that
    // switches zones must compute its stamps after the switch.
    ScopedTimeZone zone{"Asia/Seoul"};
    // Filled in by SetUp. The table helpers go through it unchecked, so they can be used only once
    // the component has been created.
    TableContainer* tables = nullptr;
    // Collects from SetUp onwards and is not cleared by MakeStorage, so a test clears it before
    // the step whose events it compares.
    std::vector<std::string> events;

private:
    engine::WallClock::TimePoint _device{};
};

std::vector<int> Ids(const std::vector<QuestData>& quests) {
    std::vector<int> ids;
    for (const QuestData& quest : quests)
        ids.push_back(quest.id);
    return ids;
}

TEST_F(ContentsStorageTest, RecordLayout) {
    // The bonus day and the reconnection round start at 1, not 0, because each names the next
    // reward to be claimed.
    ContentsStorage::StorageData fresh;
    EXPECT_EQ(
        engine::Json::ToJson(fresh),
        R"({"dialogueList":[],"tutorials":[],"repeatQuests":[],"resetDailyQuestTimeStamp":0,)"
        R"("clearAllDailyQuestRewardedTimeStamp":0,"dailyQuests":[],"achievements":[],)"
        R"("dailyBonus":{"day":1,"rewardedDayTimeStamp":0},"isPremiumExp01Pass":false,"exp01PassList":[],)"
        R"("isPremiumExp02Pass":false,"exp02PassList":[],"reconnectionReward":{"round":1,"rewardedTimeStamp":0}})");

    ContentsStorage::StorageData data;
    data.dialogueList.emplace_back(7);
    QuestData quest(3);
    quest.numValue = 5;
    quest.stringValue = "a";
    quest.itemValue = Managed::Amount(4, 9);
    quest.state = Quest::State::Rewardable;
    quest.rewardedCount = 2;
    data.tutorials.push_back(quest);
    data.exp01PassList.emplace_back(100);
    data.exp01PassList.back().premiumRewarded = true;
    // This value does not fit in 32 bits, so a stamp narrowed anywhere on the way to JSON or back
    // would show up.
    data.resetDailyQuestTimeStamp = 1700000000123;
    const std::string json = engine::Json::ToJson(data);
    EXPECT_NE(json.find(R"("dialogueList":[{"id":7}])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("tutorials":[{"id":3,"numValue":5,"stringValue":"a","itemValue":{"id":4,"amount":9},)"
                        R"("state":2,"rewardedCount":2}])"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("exp01PassList":[{"value":100,"normalRewarded":false,"premiumRewarded":true}])"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("resetDailyQuestTimeStamp":1700000000123)"), std::string::npos) << json;

    // The record goes through text and back, and the second text must equal the first. That covers
    // the fields that the searches above do not look at.
    auto back = engine::Json::FromJson<ContentsStorage::StorageData>(json, engine::JsonMode::Strict);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(engine::Json::ToJson(back.value), json);
}

TEST_F(ContentsStorageTest, InitializeRegistersTableRowsAndSaves) {
    auto storage = MakeStorage();
    // Initialize has added entries and yet the record is clean, so it saves what it adds. The
    // preference text checked next confirms it.
    EXPECT_FALSE(storage->IsDirty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Contents"), storage->ToJson());
    EXPECT_EQ(Ids(*storage->GetQuests(QuestCategory::Tutorial)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(*storage->GetQuests(QuestCategory::Daily)), (std::vector<int>{20, 21}));
    EXPECT_EQ(storage->GetQuests(QuestCategory::None), nullptr);
    const QuestData* fresh = storage->GetQuest(QuestCategory::Repeat, 10);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->state, Quest::State::Ongoing);
    EXPECT_EQ(fresh->numValue, 0);
    EXPECT_EQ(storage->GetPassInfo(Pass::Category::Exp01).second->size(), 3u);
    EXPECT_EQ(storage->GetPassInfo(Pass::Category::None).second, nullptr);

    // Progress survives a restart; a row added later is appended fresh, a row removed keeps its record.
    QuestData progress(2);
    progress.numValue = 4;
    ASSERT_TRUE(storage->UpdateQuest(QuestCategory::Tutorial, progress));
    // The restarted storage sees only what is in the preferences, so unsaved progress would be
    // lost at this point.
    storage->Save();
    // The new table drops tutorial 1, adds tutorial 3 and has no daily group. Dropped rows keep
    // their records so that progress is not lost, which gives 1, 2, 3 with the newcomer at the
    // end; the missing daily group only causes a warning.
    SetQuests({{QuestCategory::Tutorial, {2, 3}}, {QuestCategory::Repeat, {10}}, {QuestCategory::Achievement, {30}}});
    logLines.clear();
    auto restarted = MakeStorage();
    EXPECT_EQ(Ids(*restarted->GetQuests(QuestCategory::Tutorial)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(restarted->GetQuest(QuestCategory::Tutorial, 2)->numValue, 4);
    EXPECT_TRUE(Logged("warning: ContentsStorage::Initialize: 해당 카테고리의 테이블이 없습니다. category(Daily)"));
    EXPECT_EQ(Ids(*restarted->GetQuests(QuestCategory::Daily)), (std::vector<int>{20, 21}));
    EXPECT_NE(engine::PlayerPrefs::GetString("Contents").find(R"({"id":3,)"), std::string::npos);
}

TEST_F(ContentsStorageTest, UpdateQuestEventsAndRefusal) {
    auto storage = MakeStorage();

    // The default state equals the one the quest was registered with, so the update raises the
    // quest event alone. The state event needs an actual change of state.
    QuestData same(20);
    same.numValue = 3;
    same.stringValue = "kept";
    ASSERT_TRUE(storage->UpdateQuest(QuestCategory::Daily, same));
    EXPECT_TRUE(storage->IsDirty());
    EXPECT_EQ(events, (std::vector<std::string>{"quest 3 20"}));

    events.clear();
    QuestData done(20);
    done.numValue = 5;
    done.state = Quest::State::Rewardable;
    ASSERT_TRUE(storage->UpdateQuest(QuestCategory::Daily, done));
    // On a change of state the state event comes first and the general one follows. Listeners can
    // depend on that order.
    EXPECT_EQ(events, (std::vector<std::string>{"state 3 20 2", "quest 3 20"}));
    // The second update carried an empty string and the old text is still there: an empty string
    // means nothing to set, while numValue is simply replaced.
    EXPECT_EQ(storage->GetQuest(QuestCategory::Daily, 20)->stringValue, "kept");
    EXPECT_EQ(storage->GetQuest(QuestCategory::Daily, 20)->numValue, 5);

    auto alive = storage->GetAliveQuests(QuestCategory::Daily);
    // A quest whose reward is waiting still counts as alive. Setting quest 21 to None is what
    // takes it off the list.
    EXPECT_EQ(Ids(alive), (std::vector<int>{20, 21}));
    QuestData stopped(21);
    stopped.state = Quest::State::None;
    storage->UpdateQuest(QuestCategory::Daily, stopped);
    EXPECT_EQ(Ids(storage->GetAliveQuests(QuestCategory::Daily)), (std::vector<int>{20}));

    storage->Save();
    events.clear();
    EXPECT_FALSE(storage->UpdateQuest(QuestCategory::Daily, QuestData(99)));
    // Quest 20 exists, but under Daily. The lookup stays within the category it is given, so the
    // same id under Tutorial is unknown.
    EXPECT_FALSE(storage->UpdateQuest(QuestCategory::Tutorial, QuestData(20)));
    EXPECT_TRUE(Logged("error: ContentsStorage::UpdateQuest: 해당 퀘스트가 없음. category(Daily), id(99)"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(storage->IsDirty());
    EXPECT_EQ(storage->RegisterQuest(QuestCategory::None, 5), nullptr);
}

TEST_F(ContentsStorageTest, Dialogues) {
    auto storage = MakeStorage();
    EXPECT_TRUE(storage->AddDialogue(4));
    EXPECT_TRUE(storage->ExistDialogue(4));
    ASSERT_NE(storage->GetDialogue(4), nullptr);
    // Saving clears the flag left by the first add, so the check below shows that a duplicate add
    // and the removal of an absent dialogue change nothing.
    storage->Save();
    EXPECT_FALSE(storage->AddDialogue(4));
    EXPECT_FALSE(storage->RemoveDialogue(5));
    EXPECT_FALSE(storage->IsDirty());
    EXPECT_TRUE(storage->RemoveDialogue(4));
    EXPECT_TRUE(storage->IsDirty());
    EXPECT_FALSE(storage->ExistDialogue(4));
    EXPECT_TRUE(events.empty());
}

TEST_F(ContentsStorageTest, DailyPeriodEndsAtLocalMidnight) {
    struct Case {
        const char* zone;
        // Local date of the reset (at 23:59) and of the next day, whose midnight ends the period.
        int year, month, day, nextMonth, nextDay;
    };
    // New York: the evenings before and of the days on which clocks go forward (23 hours) and back (25 hours).
    const std::vector<Case> cases = {{"Asia/Seoul", 2026, 5, 10, 5, 11},
                                     {"America/New_York", 2026, 3, 7, 3, 8},
                                     {"America/New_York", 2026, 3, 8, 3, 9},
                                     {"America/New_York", 2026, 10, 31, 11, 1},
                                     {"America/New_York", 2026, 11, 1, 11, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Format("{0} {1}-{2}", c.zone, c.month, c.day));
        // The zone is set before any stamp is computed, and the preferences are wiped so that the
        // storage does not load the previous row's reset time.
        zone.Set(c.zone);
        engine::PlayerPrefs::DeleteAll();
        auto storage = MakeStorage();
        SetNow(LocalStamp(c.year, c.month, c.day, 23, 59, 0));
        storage->UpdatePeriodQuestTime(QuestCategory::Daily);
        EXPECT_EQ(storage->Data().resetDailyQuestTimeStamp, LocalStamp(c.year, c.month, c.day, 23, 59, 0));
        // The zero time is the start of the day on which the reset happened, whatever hour the
        // reset itself took place.
        const engine::DateTime zero = storage->GetPeriodQuestZeroTime(QuestCategory::Daily);
        EXPECT_EQ(zero.Day(), c.day);
        EXPECT_EQ(zero.Hour(), 0);

        EXPECT_FALSE(storage->IsPassedPeriodQuestTime(QuestCategory::Daily,
                                                      LocalTime(LocalStamp(c.year, c.month, c.day, 23, 59, 59))));
        EXPECT_TRUE(storage->IsPassedPeriodQuestTime(QuestCategory::Daily,
                                                     LocalTime(LocalStamp(c.year, c.nextMonth, c.nextDay, 0, 0, 0))));
        // One minute must remain on a day of any length. On 8 March New York's day has 23 hours,
        // so counting 24 hours from its midnight would end at 01:00 on the 9th and leave 3660
        // seconds instead of 60. The check above takes its moment as an argument, while this call
        // reads the clock.
        EXPECT_EQ(storage->GetPeriodQuestRemainingTime(QuestCategory::Daily).TotalSeconds(), 60.0);
        SetNow(LocalStamp(c.year, c.nextMonth, c.nextDay, 0, 30, 0));
        EXPECT_LT(storage->GetPeriodQuestRemainingTime(QuestCategory::Daily).TotalSeconds(), 0.0);
    }
}

TEST_F(ContentsStorageTest, AllClearRewardOncePerPeriod) {
    auto storage = MakeStorage();
    // In a new record both stamps are 0 and the reward counts as already taken. It becomes
    // available only once a period has been started.
    EXPECT_TRUE(storage->IsRewardedAllClearDailyQuests());
    storage->UpdatePeriodQuestTime(QuestCategory::Daily);
    EXPECT_FALSE(storage->IsRewardedAllClearDailyQuests());
    // Despite its name, this call records that the reward was taken; the similarly named one on
    // the next line is the query. The clock has not moved since the reset, so a reward taken in
    // the very second of the reset must still count.
    storage->IsRewardedClearAllDailyQuests();
    EXPECT_TRUE(storage->IsRewardedAllClearDailyQuests());

    storage->Save();
    const std::int64_t stamp = storage->Data().resetDailyQuestTimeStamp;
    // Repeat quests have no period. The call must leave the daily stamp untouched and the record
    // clean.
    storage->UpdatePeriodQuestTime(QuestCategory::Repeat);
    EXPECT_FALSE(storage->IsDirty());
    EXPECT_EQ(storage->Data().resetDailyQuestTimeStamp, stamp);
}

TEST_F(ContentsStorageTest, DailyBonusWaitsForTheNextLocalDayAndMissedDaysDoNotBreakTheCycle) {
    auto storage = MakeStorage();
    EXPECT_EQ(storage->GetDailyBonusState(1), DailyBonus::State::Rewardable);
    EXPECT_EQ(storage->GetDailyBonusState(2), DailyBonus::State::Wait);
    // Only the current day can be claimed. Day 2 is refused while day 1 is open, and the refusal
    // does not touch the record.
    EXPECT_FALSE(storage->SetDailyBonusRewarded(2));
    EXPECT_FALSE(storage->IsDirty());

    SetNow(LocalStamp(2026, 5, 10, 10, 0, 0));
    ASSERT_TRUE(storage->SetDailyBonusRewarded(1));
    EXPECT_EQ(events, (std::vector<std::string>{"bonus 1"}));
    EXPECT_EQ(storage->GetDailyBonusDay(), 2);
    EXPECT_EQ(storage->GetDailyBonusState(1), DailyBonus::State::Rewarded);
    // Claimed at 10:00, so 14 hours remain until midnight. The wait runs to the end of the local
    // day and is not 24 hours from the claim.
    EXPECT_EQ(storage->GetDailyBonusRemainingTime().TotalSeconds(), 14 * 3600.0);

    struct Case {
        int month, day, hour, minute, second;
        DailyBonus::State expected;
    };
    // The same claim is looked at in its last waiting second, at midnight and four days later.
    // Missed days change nothing: day 2 is still the one on offer on the 14th.
    const std::vector<Case> cases = {{5, 10, 23, 59, 59, DailyBonus::State::Wait},
                                     {5, 11, 0, 0, 0, DailyBonus::State::Rewardable},
                                     {5, 14, 18, 0, 0, DailyBonus::State::Rewardable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Format("{0}-{1} {2}:{3}", c.month, c.day, c.hour, c.minute));
        SetNow(LocalStamp(2026, c.month, c.day, c.hour, c.minute, c.second));
        EXPECT_EQ(storage->GetTodayDailyBonusState(), c.expected);
    }
    ASSERT_TRUE(storage->SetDailyBonusRewarded(2));
    EXPECT_EQ(storage->GetDailyBonusDay(), 3);
    // The next wait is counted from the 14th, when day 2 was claimed, and not from the day it
    // first became available.
    EXPECT_EQ(storage->GetDailyBonusCollectedZeroTime().Day(), 14);
}

TEST_F(ContentsStorageTest, DailyBonusCycleStartsAgainAfterTheLastDay) {
    auto storage = MakeStorage();
    // Day 1 is claimed on 11 May and day 7 on 17 May, one per local day at 09:00, so each claim
    // finds its reward open.
    for (int day = 1; day <= 7; ++day) {
        SetNow(LocalStamp(2026, 5, 10 + day, 9, 0, 0));
        ASSERT_EQ(storage->GetTodayDailyBonusState(), DailyBonus::State::Rewardable) << day;
        ASSERT_TRUE(storage->SetDailyBonusRewarded(day));
    }
    // The record rests at 8, one past the last day, until the next midnight. During that time the
    // seven days still show as claimed, and asking for the state raises no event.
    EXPECT_EQ(storage->GetDailyBonusDay(), 8);
    SetNow(LocalStamp(2026, 5, 17, 23, 0, 0));
    events.clear();
    EXPECT_EQ(storage->GetTodayDailyBonusState(), DailyBonus::State::Wait);
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(storage->GetDailyBonusState(day), DailyBonus::State::Rewarded);
    EXPECT_TRUE(events.empty());

    SetNow(LocalStamp(2026, 5, 18, 0, 0, 0));
    // The first query after midnight is what starts the new cycle: it sets the day back to 1 and
    // raises the bonus event. The repeated call checks that this happens once, as only a single
    // event is expected. A query can thus change the record.
    EXPECT_EQ(storage->GetTodayDailyBonusState(), DailyBonus::State::Rewardable);
    EXPECT_EQ(storage->GetTodayDailyBonusState(), DailyBonus::State::Rewardable);
    EXPECT_EQ(storage->GetDailyBonusDay(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"bonus 1"}));
}

TEST_F(ContentsStorageTest, PassRewards) {
    auto storage = MakeStorage();
    using Pass::Grade;
    using Pass::Category::Exp01;
    // The second argument is the experience held, not a step. With 500 the steps at 100 and 500
    // are reached; with 99 none is.
    EXPECT_TRUE(storage->IsRewardable(Exp01, 500));
    EXPECT_FALSE(storage->IsRewardable(Exp01, 99));
    ASSERT_TRUE(storage->SetRewarded(Exp01, 100, Grade::Basic, true));
    ASSERT_TRUE(storage->SetRewarded(Exp01, 500, Grade::Basic, true));
    EXPECT_EQ(events, (std::vector<std::string>{"pass 1 1 100", "pass 1 1 500"}));
    EXPECT_TRUE(Logged("info: ContentsStorage::SetRewarded: category(Exp01) value(100) grade(Basic) rewarded(True))"));
    // Both reached steps have been claimed on the basic grade and the premium pass is not owned,
    // so nothing is left at 500. At 1000 the third step opens.
    EXPECT_FALSE(storage->IsRewardable(Exp01, 500));
    EXPECT_TRUE(storage->IsRewardable(Exp01, 1000));
    EXPECT_TRUE(storage->IsExpPassRewardable(500)); // Exp02's step at 200
    EXPECT_FALSE(storage->IsExpFirstPassRewardable(500));
    EXPECT_TRUE(storage->IsExpSecondPassRewardable(500));

    storage->Save();
    events.clear();
    struct Refusal {
        Pass::Category category;
        std::int64_t value;
        Grade grade;
    };
    // Four reasons for refusal: the step is already claimed, the grade is None, no step has the
    // value 101, and the category has no pass. A step is claimed by its exact value, not by the
    // experience reached.
    for (const Refusal& r : std::vector<Refusal>{{Exp01, 100, Grade::Basic},
                                                 {Exp01, 100, Grade::None},
                                                 {Exp01, 101, Grade::Basic},
                                                 {Pass::Category::None, 100, Grade::Basic}}) {
        SCOPED_TRACE(engine::Format("{0} {1} {2}", r.category, r.value, r.grade));
        EXPECT_FALSE(storage->SetRewarded(r.category, r.value, r.grade, true));
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(storage->IsDirty());

    // Buying the premium pass opens the premium rewards of steps already passed, so 500 has
    // something to claim again without any new experience.
    storage->SetPremiumPass(Exp01, true);
    EXPECT_TRUE(storage->IsPremiumPass(Exp01));
    EXPECT_TRUE(storage->IsRewardable(Exp01, 500));
    EXPECT_EQ(events, (std::vector<std::string>{"premium 1 1"}));

    // The basic claims at 100 and 500 were made earlier and are refused here without harm, as the
    // result is not looked at. The pass counts as complete only when the last premium reward at
    // 1000 is taken, so the check before each premium claim must be false.
    for (std::int64_t value : {100, 500, 1000}) {
        storage->SetRewarded(Exp01, value, Grade::Basic, true);
        EXPECT_FALSE(storage->IsAllPassRewarded(Exp01));
        storage->SetRewarded(Exp01, value, Grade::Premium, true);
    }
    EXPECT_TRUE(storage->IsAllPassRewarded(Exp01));
    EXPECT_FALSE(storage->IsAllPassRewarded(Pass::Category::None));

    storage->Save();
    events.clear();
    storage->SetPremiumPass(Pass::Category::None, true);
    EXPECT_TRUE(storage->IsDirty());
    EXPECT_FALSE(storage->IsPremiumPass(Pass::Category::None));
    EXPECT_EQ(events, (std::vector<std::string>{"premium 0 1"}));
}

TEST_F(ContentsStorageTest, ReconnectionRewardRounds) {
    auto storage = MakeStorage();
    storage->SetReconnectionTimeStamp(1000);
    EXPECT_TRUE(storage->IsDirty());
    EXPECT_EQ(storage->GetReconnectionReward().rewardedTimeStamp, 1000);

    const std::int64_t now = LocalStamp(2026, 5, 10, 15, 0, 0);
    SetNow(now);
    // A claim must name the current round. Success moves the round from 1 to 2 and replaces the
    // stamp of 1000 with the current time.
    ASSERT_TRUE(storage->SetReconnectionRewarded(1));
    EXPECT_EQ(storage->GetReconnectionReward().round, 2);
    EXPECT_EQ(storage->GetReconnectionReward().rewardedTimeStamp, now);

    storage->Save();
    // The clock moves on before the refused calls, so a stamp written by mistake would differ from
    // the expected one. A round already claimed and one still ahead are both turned down.
    SetNow(now + 3600);
    EXPECT_FALSE(storage->SetReconnectionRewarded(1));
    EXPECT_FALSE(storage->SetReconnectionRewarded(3));
    EXPECT_EQ(storage->GetReconnectionReward().rewardedTimeStamp, now);
    EXPECT_FALSE(storage->IsDirty());
}

TEST_F(ContentsStorageTest, ServerMergeKeepsRegisteredRecordsAndIsSaved) {
    auto storage = MakeStorage();
    storage->AddDialogue(1);
    storage->Save();

    // The document mixes the cases a merge must handle: known and unknown quest ids, a null list,
    // absent keys, an entry without some of its fields and a pass value that has no step.
    const engine::JsonValue document = engine::JsonValue::parse(R"({
        "dialogueList": [{"id": 8}, {"id": 9}],
        "tutorials": [{"id": 2, "numValue": 6, "stringValue": "", "itemValue": {"id": 3, "amount": 4}, "state": 3,
                       "rewardedCount": 1},
                      {"id": 77, "numValue": 1, "state": 1}],
        "repeatQuests": null,
        "resetDailyQuestTimeStamp": 1778000000,
        "dailyQuests": [{"id": 21, "numValue": 2, "stringValue": "x", "state": 2}],
        "dailyBonus": {"day": 4, "rewardedDayTimeStamp": 1778000100},
        "isPremiumExp01Pass": true,
        "exp01PassList": [{"value": 500, "normalRewarded": true, "premiumRewarded": false},
                          {"value": 999, "normalRewarded": true, "premiumRewarded": true}],
        "reconnectionReward": {"round": 3, "rewardedTimeStamp": 1778000200}
    })");
    ASSERT_TRUE(storage->SetDataFromDB(&document));

    const auto& data = storage->Data();
    std::vector<int> dialogues;
    for (const auto& d : data.dialogueList)
        dialogues.push_back(d.id);
    // Dialogues have no table to register them, so the server's list takes over completely and the
    // local dialogue 1 disappears.
    EXPECT_EQ(dialogues, (std::vector<int>{8, 9}));
    // Quests are matched by id against the registered records. Quest 2 takes the server's values,
    // quest 1 keeps its own, and 77 has no record and is dropped. Order and length stay as
    // registered, which is why the indexes below are reliable.
    EXPECT_EQ(Ids(data.tutorials), (std::vector<int>{1, 2}));
    EXPECT_EQ(data.tutorials[1].numValue, 6);
    EXPECT_EQ(data.tutorials[1].state, Quest::State::Rewarded);
    EXPECT_EQ(data.tutorials[1].itemValue, Managed::Amount(3, 4));
    EXPECT_EQ(data.tutorials[0].numValue, 0);
    // A null list is treated like an absent one: the registered quest stays. Missing keys such as
    // the achievements also keep what was there.
    EXPECT_EQ(Ids(data.repeatQuests), (std::vector<int>{10}));
    EXPECT_EQ(data.resetDailyQuestTimeStamp, 1778000000);
    EXPECT_EQ(data.clearAllDailyQuestRewardedTimeStamp, 0);
    EXPECT_EQ(data.dailyQuests[1].stringValue, "x");
    EXPECT_EQ(data.dailyQuests[1].state, Quest::State::Rewardable);
    EXPECT_EQ(Ids(data.achievements), (std::vector<int>{30}));
    EXPECT_EQ(data.dailyBonus.day, 4);
    EXPECT_TRUE(data.isPremiumExp01Pass);
    // The server's value 999 belongs to no registered step and is not added, so three entries
    // remain and only the one at 500 is changed.
    ASSERT_EQ(data.exp01PassList.size(), 3u);
    EXPECT_TRUE(data.exp01PassList[1].normalRewarded);
    EXPECT_FALSE(data.exp01PassList[0].normalRewarded);
    EXPECT_FALSE(data.isPremiumExp02Pass);
    EXPECT_EQ(data.reconnectionReward.round, 3);

    // The merged record is dirty at once, so the next save writes and uploads it without a further change.
    EXPECT_TRUE(storage->IsDirty());
    EXPECT_TRUE(storage->Save());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Contents"), storage->ToJson());
    // The restart runs Initialize over the merged record. Identical text shows that the merge left
    // no registered row missing that would have to be added again.
    auto restarted = MakeStorage();
    EXPECT_EQ(restarted->ToJson(), storage->ToJson());
}

TEST_F(ContentsStorageTest, ServerMergeOfNothing) {
    auto storage = MakeStorage();
    storage->AddDialogue(1);
    storage->Save();

    // A result of false does not mean the record is untouched: the local dialogue is gone
    // afterwards, although the record is not marked dirty.
    EXPECT_FALSE(storage->SetDataFromDB(nullptr));
    EXPECT_FALSE(storage->ExistDialogue(1));
    EXPECT_FALSE(storage->IsDirty());

    const engine::JsonValue empty = engine::JsonValue::parse(R"({"dialogueList": []})");
    // An almost empty document is accepted, and the record becomes dirty even though it brought no
    // new values. Quests and the bonus day keep what they had because their keys are absent.
    ASSERT_TRUE(storage->SetDataFromDB(&empty));
    EXPECT_TRUE(storage->Data().dialogueList.empty());
    EXPECT_EQ(Ids(storage->Data().tutorials), (std::vector<int>{1, 2}));
    EXPECT_EQ(storage->Data().dailyBonus.day, 1);
    EXPECT_TRUE(storage->IsDirty());
}

TEST_F(ContentsStorageTest, DeveloperToolsShiftTheStampsAndSave) {
    auto storage = MakeStorage();
    SetNow(LocalStamp(2026, 5, 10, 8, 30, 0));
    storage->UpdatePeriodQuestTime(QuestCategory::Daily);
    storage->SetDailyBonusRewarded(1);
    logLines.clear();

    // The stamp moves by a calendar day at the same local hour, from 8:30 on the 10th to 8:30 on
    // the 9th. The tool saves by itself, so the record is clean straight afterwards, and it logs
    // the local time before and after the shift.
    storage->AddQuestPeriodDays(QuestCategory::Daily, -1);
    EXPECT_EQ(storage->Data().resetDailyQuestTimeStamp, LocalStamp(2026, 5, 9, 8, 30, 0));
    EXPECT_FALSE(storage->IsDirty());
    EXPECT_TRUE(Logged("ContentsStorage::AddQuestPeriodDays: Before - year(2026) month(5) day(10) hour(8) min(30))"));
    EXPECT_TRUE(Logged("ContentsStorage::AddQuestPeriodDays: After - year(2026) month(5) day(9) hour(8) min(30))"));

    // The bonus was claimed at 8:30 on the 10th, so two days back lands on the 8th. The quest
    // stamp is independent of it and still reads the 9th in the last check.
    storage->AddDailyBonusRewardedDays(-2);
    EXPECT_EQ(storage->Data().dailyBonus.rewardedDayTimeStamp, LocalStamp(2026, 5, 8, 8, 30, 0));
    storage->PrintDailyBonusRewardedTime();
    EXPECT_TRUE(Logged("ContentsStorage::PrintDailyBonusRewardedTime: year(2026) month(5) day(8) hour(8) min(30))"));
    storage->PrintQuestPeriodTime(QuestCategory::Daily);
    EXPECT_TRUE(Logged("ContentsStorage::PrintQuestPeriodTime: year(2026) month(5) day(9) hour(8) min(30))"));
}

TEST_F(ContentsStorageTest, DeliveryQuestAndBonusCountdownsKeepOneDayRuleAcrossADaylightSavingNight) {
    // Central European time: the clocks go forward at 02:00 on 30 March 2025 (a 23-hour day) and back at 03:00 on
    // 26 October 2025 (a 25-hour day).
    ScopedTimeZone dst("CET-1CEST,M3.5.0,M10.5.0/3");
    auto utc = [](int month, int day, int hour, int minute) {
        return engine::DateTime(2025, month, day, hour, minute, 0, engine::DateTimeKind::Utc).ToUnixTimeSeconds();
    };
    struct Case {
        const char* name;
        std::int64_t stamped;
        std::int64_t asked;
        bool passed;
        std::int64_t remainingSeconds;
    };
    // Worked example: 29 March 21:00 UTC is 22:00 local, so that day ends at 23:00 UTC; asked at
    // 01:30 UTC, the limit lies 2.5 hours back, hence the negative value. In October the day that
    // starts with the clocks an hour further ahead ends at 22:00 UTC, and 01:30 is 3.5 hours past
    // it.
    const std::vector<Case> cases = {
        {"short day, before the clocks go forward", utc(3, 29, 23, 30), utc(3, 30, 0, 30), false, 21 * 3600 + 1800},
        {"short day, after", utc(3, 29, 23, 30), utc(3, 30, 12, 0), false, 10 * 3600},
        {"short day, a minute before its end", utc(3, 29, 23, 30), utc(3, 30, 21, 59), false, 60},
        {"across the short night", utc(3, 29, 21, 0), utc(3, 30, 1, 30), true, -(2 * 3600 + 1800)},
        {"long day, before the clocks go back", utc(10, 25, 22, 30), utc(10, 25, 23, 30), false, 23 * 3600 + 1800},
        {"long day, a minute before its end", utc(10, 25, 22, 30), utc(10, 26, 22, 59), false, 60},
        {"across the long night", utc(10, 25, 21, 0), utc(10, 26, 1, 30), true, -(3 * 3600 + 1800)},
    };
    auto contents = MakeStorage();
    DeliveryOrderStorage delivery;
    delivery.Load();
    auto* clock = Vantor::TimeUtility::TimeManager::Instance();
    ASSERT_NE(clock, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.stamped);
        contents->UpdatePeriodQuestTime(QuestCategory::Daily);
        // Several rows share a stamp, yet each claim must succeed: a claim is matched against the
        // current day number, not against the waiting time. The seven rows use up bonus days 1 to
        // 7, so a further row would meet day 8, which has no table row, unless the cycle had
        // started again by then.
        ASSERT_TRUE(contents->SetDailyBonusRewarded(contents->Data().dailyBonus.day));
        // The three stamps are taken while the clock stands still and are therefore equal. That is
        // what allows a single expected value for each of the three countdowns once the clock
        // moves.
        delivery.SetRenewalTimeStamp(clock->GetTimeStamp_Sec());
        SetNow(c.asked);

        const std::int64_t remaining = c.remainingSeconds * engine::TimeSpan::TicksPerSecond;
        // Compared in whole ticks, so a rounding difference between the three countdowns would
        // show.
        EXPECT_EQ(delivery.GetRenewalRemainingTime().Ticks(), remaining);
        EXPECT_EQ(contents->GetPeriodQuestRemainingTime(QuestCategory::Daily).Ticks(), remaining);
        EXPECT_EQ(contents->GetDailyBonusRemainingTime().Ticks(), remaining);
        EXPECT_EQ(delivery.IsPassedRenewalTime(), c.passed);
        EXPECT_EQ(contents->IsPassedPeriodQuestTime(QuestCategory::Daily, clock->GetDateTime()), c.passed);
        EXPECT_EQ(contents->IsPassedDailyBonusTime(), c.passed);
        // The time manager's own answers are checked alongside, and its day start is what both
        // storages' zero times must equal. A storage that worked out midnight differently would
        // drift from it on one of these nights.
        EXPECT_EQ(clock->IsPassedDayZeroTime(c.stamped), c.passed);
        EXPECT_EQ(contents->GetPeriodQuestZeroTime(QuestCategory::Daily), clock->GetDayZeroTime(c.stamped));
        EXPECT_EQ(delivery.GetRenewalZeroTime(), clock->GetDayZeroTime(c.stamped));
    }
}

} // namespace
