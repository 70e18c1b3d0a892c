/*
 * Checks how the staff and animal storages change, save and reload their records, and which
 * events, log lines and dirty state go with a change. The fixture keeps preferences in memory,
 * freezes the wall clock at kNow and turns the storages' static events into strings in one list,
 * so both values and order can be compared exactly. Start prepares a storage: it loads a given
 * record, saves it and empties the captured events and logs, so what a test then sees comes from
 * its own calls. An accepted edit of a member, dress, story or animal returns true, raises its
 * events and leaves the storage dirty until Save; a refused one returns false and raises none.
 */
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/data/storages/AnimalStorage.h"
#include "game/data/storages/StaffStorage.h"
#include "vantor/Time/TimeManager.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Managed::CollectHow;
using Managed::ConsumeWhere;

constexpr std::int64_t kNow = 1767225600; // 2026-01-01 00:00:00 UTC

// The visited friend's staff: the same record and rules under another class name.
class FriendStaffStorage : public StaffStorage {
public:
    // The second string is the name put in front of log messages, as in
    // "HostStaffStorage::UpgradeStaff". The events stay the static ones of StaffStorage, so
    // listeners hear this copy's changes too.
    FriendStaffStorage() : StaffStorage("HostStaff", "HostStaffStorage") {}
};

class StaffAnimalStorageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        // Time stands still at kNow, so a stamp taken while hiring can be compared for equality
        // instead of within a range.
        engine::WallClock::SetSource([] { return engine::WallClock::TimePoint(std::chrono::seconds(kNow)); });
        // Each handler writes its own word and the id into the same list. That lets one comparison
        // prove which events fired, for whom and in what order, for example "staff 4" before
        // "update 4".
        StaffStorage::OnUpdate.Subscribe([this](int id) { events.push_back("update " + std::to_string(id)); });
        StaffStorage::OnCollectStaff.Subscribe([this](int id) { events.push_back("staff " + std::to_string(id)); });
        StaffStorage::OnCollectDress.Subscribe([this](int id) { events.push_back("dress " + std::to_string(id)); });
        StaffStorage::OnCollectStory.Subscribe([this](int id) { events.push_back("story " + std::to_string(id)); });
        AnimalStorage::OnCollect.Subscribe([this](int id) { events.push_back("collect " + std::to_string(id)); });
        AnimalStorage::OnUpdate.Subscribe([this](int id) { events.push_back("animal " + std::to_string(id)); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The clock source is shared by the whole process, so the frozen time must not outlast the
        // test.
        engine::WallClock::ResetSource();
    }

    // A loaded, saved storage holding `record`, so it starts clean and without events.
    template <class TStorage> void Start(TStorage& storage, const typename TStorage::StorageData& record) {
        // The lambda holds its own copy of the record and returns a pointer to that copy. Callers
        // can therefore pass a temporary such as Staff({...}) without the pointer referring to a
        // destroyed object.
        storage.SetStartupSource([record] { return &record; });
        storage.Load();
        // Saving clears the dirty state, which the later IsDirty checks rely on: a true result
        // then comes from the operation under test.
        storage.Save();
        // Clearing has to come after Save, because saving writes a log line of its own.
        events.clear();
        logLines.clear();
    }

    // Events in the order they fired. Tests clear it between steps to look at one operation alone.
    std::vector<std::string> events;
};

StaffStorage::StorageData Staff(std::vector<StaffStorage::MemberData> members, std::vector<std::int32_t> dresses = {},
                                std::vector<std::int32_t> stories = {}) {
    StaffStorage::StorageData data;
    data.members = std::move(members);
    data.dressIDs = std::move(dresses);
    data.storyIDs = std::move(stories);
    return data;
}

// The argument order differs from the record's constructor, which takes id, dress and stamp but no
// grade. Member(1, 2, 0, 100) is member 1 at grade 2, wearing nothing, with stamp 100.
StaffStorage::MemberData Member(int id, int grade, int dress = 0, std::int64_t cycle = 0) {
    StaffStorage::MemberData member(id, dress, cycle);
    member.grade = grade;
    return member;
}

AnimalStorage::StorageData Animals(std::vector<int> ids) {
    AnimalStorage::StorageData data;
    for (int id : ids)
        data.animals.emplace_back(id);
    return data;
}

// The comparison is on exact text, so renaming or reordering a field of the record fails here.
// Such a change would also affect records already saved under the old layout.
TEST_F(StaffAnimalStorageTest, RecordLayouts) {
    // The stamp is larger than 32 bits can hold, so the expected text also proves that it is
    // written without being cut.
    StaffStorage::MemberData hired(3, 7, 1700000000123);
    hired.grade = 2;
    struct Case {
        const char* name;
        std::string json;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"empty staff", engine::Json::ToJson(StaffStorage::StorageData{}),
         R"({"members":[],"dressIDs":[],"storyIDs":[]})"},
        {"staff", engine::Json::ToJson(Staff({hired}, {7}, {4, 9})),
         R"({"members":[{"id":3,"grade":2,"dressID":7,"cycleTimeStamp":1700000000123}],"dressIDs":[7],)"
         R"("storyIDs":[4,9]})"},
        {"empty animals", engine::Json::ToJson(AnimalStorage::StorageData{}), R"({"animals":[]})"},
        {"animals", engine::Json::ToJson(Animals({2, 1})), R"({"animals":[{"id":2},{"id":1}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.json, c.expected);
    }
    // The constructor leaves a new member at grade 0; other grades are assigned afterwards.
    EXPECT_EQ(StaffStorage::MemberData(5, 0, 0).grade, 0);
}

TEST_F(StaffAnimalStorageTest, HiringStartsAtGradeZeroOnTheGameClock) {
    // The time manager has to exist before AddStaff, since hiring reads the clock at that moment.
    engine::GameObject::Create("Clock")->AddComponent<Vantor::TimeUtility::TimeManager>();
    StaffStorage staff;
    Start(staff, {});

    EXPECT_TRUE(staff.AddStaff(4, CollectHow::Test));
    // Hiring raises the collect event first and the general update second.
    EXPECT_EQ(events, (std::vector<std::string>{"staff 4", "update 4"}));
    EXPECT_TRUE(staff.IsDirty());
    const StaffStorage::MemberData* member = staff.GetStaff(4);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->grade, 0);
    EXPECT_EQ(member->dressID, 0);
    EXPECT_EQ(member->cycleTimeStamp, kNow);
    EXPECT_EQ(staff.GetStaffCycleTimeStamp(4), kNow);

    // Hiring the same member again refuses and leaves a clean storage clean.
    staff.Save();
    events.clear();
    logLines.clear();
    EXPECT_FALSE(staff.AddStaff(4, CollectHow::Test));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(staff.IsDirty());
    // A repeated hire is refused silently, whereas a repeated animal logs a warning.
    EXPECT_TRUE(logLines.empty());

    EXPECT_TRUE(staff.AddStaff(2, CollectHow::Test));
    // Ids come back in the order of hiring, not sorted: 4 was hired before 2.
    EXPECT_EQ(staff.GetExistStaffIDs(), (std::vector<int>{4, 2}));
    EXPECT_EQ(staff.HasCount(), 2);
}

// No time manager is created here, so the stamp has to come from the frozen wall clock.
TEST_F(StaffAnimalStorageTest, HiringBeforeTheClockExistsTakesTheDeviceClock) {
    StaffStorage staff;
    Start(staff, {});
    EXPECT_TRUE(staff.AddStaff(1, CollectHow::Test));
    EXPECT_EQ(staff.GetStaffCycleTimeStamp(1), kNow);
}

TEST_F(StaffAnimalStorageTest, UpgradesStopAtTheHighestGrade) {
    StaffStorage staff;
    // Member 1 starts at the bottom and climbs to the limit; member 2 starts at 5, already above
    // the limit of 3 used below.
    Start(staff, Staff({Member(1, 0), Member(2, 5)}));

    // Each call raises the grade by one, 0 to 1, 2 and then 3, and the third still succeeds
    // because the limit itself may be reached.
    for (int grade = 1; grade <= 3; ++grade) {
        SCOPED_TRACE(grade);
        EXPECT_TRUE(staff.UpgradeStaff(1, 3));
        EXPECT_EQ(staff.GetStaffGrade(1), grade);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"update 1", "update 1", "update 1"}));

    // The three upgrades left the storage dirty, so it is saved first; otherwise the check that a
    // refused upgrade keeps it clean could not pass.
    staff.Save();
    events.clear();
    EXPECT_FALSE(staff.UpgradeStaff(1, 3));
    EXPECT_TRUE(Logged("StaffStorage::UpgradeStaff: 이미 최고 등급입니다. id(1), grade(3), maxGrade(3)"));
    EXPECT_EQ(staff.GetStaffGrade(1), 3);
    EXPECT_FALSE(staff.IsDirty());
    EXPECT_TRUE(events.empty());

    // A grade above the row's highest comes down to it without an event; the next write carries it.
    EXPECT_FALSE(staff.UpgradeStaff(2, 3));
    EXPECT_TRUE(Logged("StaffStorage::UpgradeStaff: 이미 최고 등급입니다. id(2), grade(5), maxGrade(3)"));
    EXPECT_EQ(staff.GetStaffGrade(2), 3);
    EXPECT_FALSE(staff.IsDirty());
    EXPECT_TRUE(events.empty());

    EXPECT_FALSE(staff.UpgradeStaff(9, 3));
    EXPECT_TRUE(Logged("warning: StaffStorage::UpgradeStaff: 존재하지 않는 아이템입니다. id(9)"));

    // A negative highest grade would push the member below grade 0.
    EXPECT_FALSE(staff.UpgradeStaff(1, -1));
    // Clamping to -1 would have changed the 3, so an unchanged grade shows that the negative limit
    // is turned down before any clamping.
    EXPECT_EQ(staff.GetStaffGrade(1), 3);
    EXPECT_FALSE(staff.IsDirty());
}

TEST_F(StaffAnimalStorageTest, DressingAMember) {
    struct Case {
        const char* name;
        int id;
        int dressID;
        bool done;
        int worn;
    };
    // Every case starts with member 1 wearing dress 6 and with dresses 6 and 7 collected. Both 0
    // and -1 mean undress and are stored as 0. Putting on 6 again changes nothing in the record
    // but still succeeds, raises an update and makes the storage dirty.
    const std::vector<Case> cases = {
        {"collected dress", 1, 7, true, 7},         {"same dress again still counts", 1, 6, true, 6},
        {"minus one takes it off", 1, -1, true, 0}, {"zero takes it off", 1, 0, true, 0},
        {"dress not collected", 1, 8, false, 6},    {"member not hired", 2, 7, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaffStorage staff;
        Start(staff, Staff({Member(1, 0, 6)}, {6, 7}));
        EXPECT_EQ(staff.DressUp(c.id, c.dressID), c.done);
        // This looks at member 1 even when the call names member 2, which proves that a refused
        // call does not touch somebody else's dress.
        EXPECT_EQ(staff.GetStaff(1)->dressID, c.worn);
        EXPECT_EQ(staff.IsDirty(), c.done);
        EXPECT_EQ(events, c.done ? std::vector<std::string>{"update 1"} : std::vector<std::string>{});
        EXPECT_TRUE(logLines.empty());
        // Empties the store so that the next case does not find the record this one saved.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(StaffAnimalStorageTest, CollectingDressesAndStories) {
    StaffStorage staff;
    Start(staff, Staff({}, {3}, {5}));
    struct Case {
        const char* name;
        // A pointer to the add method lets dresses and stories share one table and one loop, as
        // both methods have the same signature.
        bool (StaffStorage::*add)(int, CollectHow);
        int id;
        bool done;
    };
    const std::vector<Case> cases = {
        {"new dress", &StaffStorage::AddDress, 4, true},   {"dress held", &StaffStorage::AddDress, 3, false},
        {"dress zero", &StaffStorage::AddDress, 0, false}, {"dress negative", &StaffStorage::AddDress, -2, false},
        {"new story", &StaffStorage::AddStory, 6, true},   {"story held", &StaffStorage::AddStory, 5, false},
        {"story zero", &StaffStorage::AddStory, 0, false},
    };
    // One storage serves all the cases, so accepted ids pile up for the checks after the loop.
    // Saving at the top of each round clears the dirty state left by the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        staff.Save();
        events.clear();
        logLines.clear();
        // The outer parentheses are required, because a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ((staff.*c.add)(c.id, CollectHow::Test), c.done);
        EXPECT_EQ(staff.IsDirty(), c.done);
        EXPECT_EQ(events.size(), c.done ? 1u : 0u);
        EXPECT_TRUE(logLines.empty());
    }
    EXPECT_EQ(staff.Data().dressIDs, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(staff.Data().storyIDs, (std::vector<std::int32_t>{5, 6}));
    EXPECT_TRUE(staff.ExistDress(4));
    EXPECT_TRUE(staff.ExistStory(6));
    // Id 4 was added as a dress only. Dress and story ids are separate sets, so the same number in
    // one says nothing about the other.
    EXPECT_FALSE(staff.ExistStory(4));
}

TEST_F(StaffAnimalStorageTest, CycleStampsAndRemoval) {
    StaffStorage staff;
    Start(staff, Staff({Member(1, 2, 0, 100), Member(2, 1)}));

    EXPECT_TRUE(staff.UpdateStaffTimeStamp(1, 500));
    EXPECT_EQ(staff.GetStaffCycleTimeStamp(1), 500);
    EXPECT_EQ(events, (std::vector<std::string>{"update 1"}));

    staff.Save();
    events.clear();
    EXPECT_FALSE(staff.UpdateStaffTimeStamp(9, 500));
    EXPECT_TRUE(Logged("warning: StaffStorage::UpdateStaffTimeStamp: 존재하지 않는 아이템입니다. id(9)"));
    EXPECT_FALSE(staff.RemoveStaff(9, ConsumeWhere::None));
    EXPECT_FALSE(staff.IsDirty());
    EXPECT_TRUE(events.empty());
    // A member who isn't hired reads as null, grade 0 and stamp 0. Grade 0 is also what a new hire
    // has, so only GetStaff or ExistStaff can tell the two apart.
    EXPECT_EQ(staff.GetStaff(9), nullptr);
    EXPECT_EQ(staff.GetStaffGrade(9), 0);
    EXPECT_EQ(staff.GetStaffCycleTimeStamp(9), 0);

    EXPECT_TRUE(staff.RemoveStaff(1, ConsumeWhere::None));
    // Removal raises the plain update event with the id of the member who is already gone, so a
    // listener that looks the id up must expect not to find it.
    EXPECT_EQ(events, (std::vector<std::string>{"update 1"}));
    EXPECT_FALSE(staff.ExistStaff(1));
    EXPECT_EQ(staff.GetExistStaffIDs(), (std::vector<int>{2}));
}

TEST_F(StaffAnimalStorageTest, FriendsCopyLogsUnderItsOwnName) {
    FriendStaffStorage host;
    Start(host, {});
    EXPECT_FALSE(host.UpgradeStaff(1, 3));
    EXPECT_TRUE(Logged("HostStaffStorage::UpgradeStaff: 존재하지 않는 아이템입니다. id(1)"));
    EXPECT_TRUE(host.AddStaff(1, CollectHow::Test));
    // The handlers subscribed on StaffStorage receive the copy's events, and nothing in the event
    // itself says which storage raised it.
    EXPECT_EQ(events, (std::vector<std::string>{"staff 1", "update 1"}));
}

TEST_F(StaffAnimalStorageTest, StaffRecordSurvivesARestart) {
    {
        StaffStorage staff;
        Start(staff, {});
        staff.AddStaff(3, CollectHow::Test);
        staff.AddDress(8, CollectHow::Test);
        // The dress has to be collected and the member hired before this call, or it would be
        // refused and the saved record would show dress 0.
        staff.DressUp(3, 8);
        staff.UpgradeStaff(3, 4);
        staff.AddStory(2, CollectHow::Test);
        EXPECT_TRUE(staff.Save());
        EXPECT_TRUE(Logged("StaffStorage::Save"));
    }
    // A second storage object reads what the first one saved, with no start-up source set, so its
    // data can only come from the preferences.
    StaffStorage again;
    again.Load();
    // Loading a saved record does not count as a change.
    EXPECT_FALSE(again.IsDirty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Staff"),
              R"({"members":[{"id":3,"grade":1,"dressID":8,"cycleTimeStamp":1767225600}],"dressIDs":[8],)"
              R"("storyIDs":[2]})");
    EXPECT_EQ(again.GetStaffGrade(3), 1);
    EXPECT_TRUE(again.ExistDress(8));
}

TEST_F(StaffAnimalStorageTest, ServerDocumentsReplaceOnlyTheListsTheyCarry) {
    const StaffStorage::StorageData startup = Staff({Member(1, 0)}, {2}, {3});
    struct Case {
        const char* name;
        const char* document;
        std::vector<int> members;
        std::vector<std::int32_t> dresses;
        std::vector<std::int32_t> stories;
    };
    const std::vector<Case> cases = {
        {"all lists",
         R"({"members":[{"id":5,"grade":2,"dressID":0,"cycleTimeStamp":9}],"dressIDs":[],)"
         R"("storyIDs":[7,8]})",
         {5},
         {},
         {7, 8}},
        {"missing lists keep the start-up ones", R"({"dressIDs":[4]})", {1}, {4}, {3}},
        {"null lists keep the start-up ones", R"({"members":null,"dressIDs":null,"storyIDs":null})", {1}, {2}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaffStorage staff;
        Start(staff, startup);
        // A local hire that none of the expected lists contains. With only dresses in the
        // document, members become {1} and not {1, 6}: a missing list falls back to the start-up
        // record, not to the current data.
        staff.AddStaff(6, CollectHow::Test);
        const engine::JsonValue document = engine::JsonValue::parse(c.document);
        EXPECT_TRUE(staff.SetDataFromDB(&document));
        EXPECT_EQ(staff.GetExistStaffIDs(), c.members);
        EXPECT_EQ(staff.Data().dressIDs, c.dresses);
        EXPECT_EQ(staff.Data().storyIDs, c.stories);
        EXPECT_TRUE(staff.IsDirty());
        engine::PlayerPrefs::DeleteAll();
    }

    StaffStorage staff;
    Start(staff, startup);
    EXPECT_FALSE(staff.SetDataFromDB(nullptr));
    EXPECT_EQ(staff.GetExistStaffIDs(), (std::vector<int>{1}));
    // Start left this storage clean, so the null document itself made it dirty, even though the
    // call returned false and the members are the start-up ones.
    EXPECT_TRUE(staff.IsDirty());
}

TEST_F(StaffAnimalStorageTest, UnlockingAnimals) {
    AnimalStorage animals;
    Start(animals, {});
    // Start has already saved, so the key holds a record even though no animal is unlocked.
    EXPECT_FALSE(engine::PlayerPrefs::GetString("Animal").empty());

    EXPECT_TRUE(animals.AddItem(3, CollectHow::UnlockByCondition));
    EXPECT_EQ(events, (std::vector<std::string>{"collect 3", "animal 3"}));
    EXPECT_TRUE(animals.ExistAnimal(3));
    ASSERT_NE(animals.GetItem(3), nullptr);
    EXPECT_EQ(animals.HasCount(), 1);
    EXPECT_TRUE(animals.Save());
    EXPECT_EQ(engine::PlayerPrefs::GetString("Animal"), R"({"animals":[{"id":3}]})");

    // An animal won again in the plaza gamble.
    events.clear();
    EXPECT_FALSE(animals.AddItem(3, CollectHow::PlazaGamble));
    EXPECT_TRUE(Logged("warning: AnimalStorage::AddItem: 이미 존재하는 아이템입니다. id(3)"));
    EXPECT_FALSE(animals.IsDirty());
    EXPECT_TRUE(events.empty());

    EXPECT_FALSE(animals.RemoveItem(4, ConsumeWhere::None));
    EXPECT_FALSE(animals.IsDirty());
    EXPECT_EQ(animals.GetItem(4), nullptr);
    EXPECT_TRUE(animals.RemoveItem(3, ConsumeWhere::None));
    // The list was empty before both removals, so this also proves that the refused removal of 4
    // raised nothing. A removal raises only the update event, not the collect one.
    EXPECT_EQ(events, (std::vector<std::string>{"animal 3"}));
    EXPECT_TRUE(animals.IsDirty());
    EXPECT_FALSE(animals.ExistAnimal(3));
}

TEST_F(StaffAnimalStorageTest, ServerAnimals) {
    struct Case {
        const char* name;
        const char* document;
        std::size_t count;
    };
    // An empty list and a missing one differ: the first is taken as it is and leaves 0 animals,
    // the second keeps the 2 from the start-up record.
    const std::vector<Case> cases = {
        {"empty list leaves none", R"({"animals":[]})", 0},
        {"missing list keeps the start-up animals", R"({})", 2},
        {"server's animals", R"({"animals":[{"id":7},{"id":8},{"id":9}]})", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalStorage animals;
        Start(animals, Animals({1, 2}));
        const engine::JsonValue document = engine::JsonValue::parse(c.document);
        EXPECT_TRUE(animals.SetDataFromDB(&document));
        EXPECT_EQ(animals.Data().animals.size(), c.count);
        // Nothing else was changed after Start, so taking the document is what made the storage
        // dirty, even when the animals stayed the same.
        EXPECT_TRUE(animals.IsDirty());
        engine::PlayerPrefs::DeleteAll();
    }
}

} // namespace
