/*
 * Runs one set of typed tests over four host storages, the copies that hold a friend's data. Each
 * descriptor struct supplies the start-up record, the friend's document, one change and the
 * expected texts, and the fixture template combines them. Load takes the start-up record, a change
 * goes through the base class's operation, SetDataFromDB lays the friend's document over the
 * start-up record, and Clear returns to it. Throughout, the player's stored record must stay as
 * the fixture wrote it. Another storage is covered by writing a descriptor and adding it to
 * Copies.
 */
#include "engine/EngineTestFixture.h"

#include "engine/json/Json.h"
#include "engine/log/Format.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/storages/HostFacilityStorage.h"
#include "game/data/storages/HostStaffStorage.h"
#include "game/data/storages/HostUserStorage.h"
#include "game/data/storages/HostWorldStorage.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// What each friend's copy is checked with: a start-up host record, a friend's document, one change made through
// the base class's operations together with the base event it raises, and a short description of the record.
struct UserCopy {
    using Host = HostUserStorage;
    using Player = UserStorage;
    // The key of the player's storage, not of the copy. The fixture plants a record under it and
    // checks that it is still there.
    static constexpr std::string_view PlayerKey = UserStorage::StorageKey;

    // Leaves exp at its default, which is why the start-up and changed texts end in 0.
    static Host::StorageData Startup() {
        Host::StorageData data;
        data.nickname = "Visitor";
        return data;
    }
    // Sets both described fields, so a start-up value that survived the merge would show in the
    // text.
    static constexpr const char* FriendDocument = R"({"nickname":"Friend","exp":30})";
    static std::string Describe(const Host& host) {
        return engine::Format("{0}/{1}", host.Data().nickname, host.Data().exp);
    }
    static constexpr const char* StartupText = "Visitor/0";
    static constexpr const char* FriendText = "Friend/30";

    // Subscribes on the player class, since a change made to the host copy has to raise that
    // class's event.
    static void Listen(std::vector<std::string>& events) {
        UserStorage::OnUpdateNickname.Subscribe([&events](const std::string& name) { events.push_back(name); });
    }
    static void Change(Host& host) { host.SetNickName("Renamed"); }
    static constexpr const char* ChangedText = "Renamed/0";
    static constexpr const char* ChangeEvent = "Renamed";
};

// The areas print as numbers, FlowerShop as 1 and FlowerWorkshop as 2. Opening the second area
// gives "areas 1 2", while the friend's list replaces the start-up one and gives "areas 2".
struct WorldCopy {
    using Host = HostWorldStorage;
    using Player = WorldStorage;
    static constexpr std::string_view PlayerKey = WorldStorage::StorageKey;

    static Host::StorageData Startup() {
        Host::StorageData data;
        data.openedAreas.emplace_back(Managed::AreaCode::FlowerShop);
        return data;
    }
    static constexpr const char* FriendDocument = R"({"openedAreas":[{"areaCode":2}]})";
    static std::string Describe(const Host& host) {
        std::string text = "areas";
        for (const auto& area : host.Data().openedAreas)
            text += engine::Format(" {0}", static_cast<int>(area.areaCode));
        return text;
    }
    static constexpr const char* StartupText = "areas 1";
    static constexpr const char* FriendText = "areas 2";

    static void Listen(std::vector<std::string>& events) {
        WorldStorage::OnOpenArea.Subscribe([&events](Managed::AreaCode code) {
            events.push_back(engine::Format("open {0}", static_cast<int>(code)));
        });
    }
    static void Change(Host& host) { host.OpenArea(Managed::AreaCode::FlowerWorkshop); }
    static constexpr const char* ChangedText = "areas 1 2";
    static constexpr const char* ChangeEvent = "open 2";
};

// Slots and owned ids are described apart because the change touches only one of them: removing
// the layout gives "slots 0" but leaves id 1001 owned.
struct FacilityCopy {
    using Host = HostFacilityStorage;
    using Player = FacilityStorage;
    static constexpr std::string_view PlayerKey = FacilityStorage::StorageKey;

    static Host::StorageData Startup() {
        Host::StorageData data;
        data.facilityIDs = {1001};
        data.layouts.emplace_back(FacilityLayout::Code::FS_SaleStand1, 1001, engine::Vector2{}, false);
        return data;
    }
    // The empty layouts list has to be present. It replaces the start-up slot, whereas a list that
    // is left out would keep it.
    static constexpr const char* FriendDocument = R"({"layouts":[],"facilityIDs":[2001,2002]})";
    static std::string Describe(const Host& host) {
        std::string text = engine::Format("slots {0} ids", host.Data().layouts.size());
        for (int id : host.Data().facilityIDs)
            text += engine::Format(" {0}", id);
        return text;
    }
    static constexpr const char* StartupText = "slots 1 ids 1001";
    static constexpr const char* FriendText = "slots 0 ids 2001 2002";

    static void Listen(std::vector<std::string>& events) {
        FacilityStorage::OnUpdateFacilityLayout.Subscribe([&events](FacilityLayout::Code code) {
            events.push_back(engine::Format("layout {0}", static_cast<int>(code)));
        });
    }
    static void Change(Host& host) { host.RemoveLayout(FacilityLayout::Code::FS_SaleStand1, {}); }
    static constexpr const char* ChangedText = "slots 0 ids 1001";
    static constexpr const char* ChangeEvent = "layout 101";
};

// The word "stories" is written even when no ids follow it, so the start-up text ends there.
// Adding dress 6 appends to the list and gives "dresses 5 6 stories".
struct StaffCopy {
    using Host = HostStaffStorage;
    using Player = StaffStorage;
    static constexpr std::string_view PlayerKey = StaffStorage::StorageKey;

    static Host::StorageData Startup() {
        Host::StorageData data;
        data.dressIDs = {5};
        return data;
    }
    static constexpr const char* FriendDocument = R"({"dressIDs":[7,8],"storyIDs":[3]})";
    static std::string Describe(const Host& host) {
        std::string text = "dresses";
        for (int id : host.Data().dressIDs)
            text += engine::Format(" {0}", id);
        text += " stories";
        for (int id : host.Data().storyIDs)
            text += engine::Format(" {0}", id);
        return text;
    }
    static constexpr const char* StartupText = "dresses 5 stories";
    static constexpr const char* FriendText = "dresses 7 8 stories 3";

    static void Listen(std::vector<std::string>& events) {
        StaffStorage::OnCollectDress.Subscribe(
            [&events](int id) { events.push_back(engine::Format("dress {0}", id)); });
    }
    static void Change(Host& host) { host.AddDress(6, {}); }
    static constexpr const char* ChangedText = "dresses 5 6 stories";
    static constexpr const char* ChangeEvent = "dress 6";
};

template <class TCopy> class HostStorageTest : public EngineTest {
protected:
    using Host = typename TCopy::Host;

    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before the write below, so that the planted record goes to the memory store.
        engine::PlayerPrefs::UseMemory();
        // The player's own record, which nothing done to the copy may touch.
        engine::PlayerPrefs::SetString(std::string(TCopy::PlayerKey), playerText);
        TCopy::Listen(events);
        startup = TCopy::Startup();
        // The storage gets the address of the member rather than a value, so the start-up record
        // must be filled and kept for as long as host may ask for it.
        host.SetStartupSource([this] { return &startup; });
    }

    // Compares the planted text and also looks for three other keys, so a write under the wrong
    // key does not go unnoticed.
    void ExpectPlayerKeyUntouched() {
        EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(TCopy::PlayerKey)), playerText);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(""));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(Host::ClassName)));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(".unreadable"));
    }

    // The parsed document ends with this helper, so later checks read the merged data from host
    // alone.
    void ApplyFriend() {
        const engine::JsonValue document = engine::JsonValue::parse(TCopy::FriendDocument);
        ASSERT_TRUE(host.SetDataFromDB(&document));
    }

    // Compared as text, so even the same JSON written again with other spacing would fail the
    // check.
    const std::string playerText = "{\"kept\":true}";
    // Declared ahead of host and therefore destroyed after it, which keeps the pointer given out
    // by the source valid for host's whole life.
    typename Host::StorageData startup;
    Host host;
    std::vector<std::string> events;
};

using Copies = ::testing::Types<UserCopy, WorldCopy, FacilityCopy, StaffCopy>;
// Instantiates every typed test below once per descriptor. TypeParam is the descriptor, and
// members are reached through this-> because the fixture is a dependent base class.
TYPED_TEST_SUITE(HostStorageTest, Copies);

// A planted player record is present when Load runs, yet the description must match the start-up
// data. A second Load returns false and leaves the copy loaded.
TYPED_TEST(HostStorageTest, LoadsTheStartupHostRecordAndNeverReadsThePreferences) {
    EXPECT_TRUE(this->host.Load());
    EXPECT_TRUE(this->host.IsLoaded());
    EXPECT_EQ(TypeParam::Describe(this->host), TypeParam::StartupText) << "the player's stored record is not read";
    EXPECT_FALSE(this->host.Load()) << "loaded once";
    EXPECT_EQ(this->host.TypeName(), std::string(TypeParam::Host::ClassName));
    this->ExpectPlayerKeyUntouched();
}

// Save reports success, also when repeated, but stores nothing and logs nothing about it.
TYPED_TEST(HostStorageTest, SaveWritesNothing) {
    this->host.Load();
    TypeParam::Change(this->host);
    // The flag is remembered rather than expected to be true, because the test only asks that Save
    // leaves it alone.
    const bool wasDirty = this->host.IsDirty();
    EXPECT_TRUE(this->host.Save());
    EXPECT_TRUE(this->host.Save());
    EXPECT_EQ(this->host.IsDirty(), wasDirty) << "the dirty flag stays as it was";
    EXPECT_FALSE(this->Logged("::Save"));
    this->ExpectPlayerKeyUntouched();
}

TYPED_TEST(HostStorageTest, ChangesRaiseThePlayerStorageEvents) {
    this->host.Load();
    TypeParam::Change(this->host);
    EXPECT_EQ(TypeParam::Describe(this->host), TypeParam::ChangedText);
    EXPECT_EQ(this->events, (std::vector<std::string>{TypeParam::ChangeEvent}));
    this->ExpectPlayerKeyUntouched();
}

TYPED_TEST(HostStorageTest, FriendsDataIsMergedOverTheStartupHostRecord) {
    this->host.Load();
    // Made before the merge so that leftovers would be visible: dress 6, for example, must be
    // missing from "dresses 7 8 stories 3".
    TypeParam::Change(this->host);
    this->ApplyFriend();
    EXPECT_EQ(TypeParam::Describe(this->host), TypeParam::FriendText) << "no change of an earlier visit survives";
    EXPECT_TRUE(this->host.IsLoaded());
    this->ExpectPlayerKeyUntouched();
}

TYPED_TEST(HostStorageTest, ClearResetsToTheStartupHostRecordBeforeTheNextFriend) {
    this->host.Load();
    this->ApplyFriend();
    // Clear resets the data without unloading, so the next friend's document can be applied with
    // no new Load.
    this->host.Clear();
    EXPECT_TRUE(this->host.IsLoaded());
    EXPECT_EQ(TypeParam::Describe(this->host), TypeParam::StartupText) << "the earlier friend's data is gone";

    // An object without fields is still a valid document: the call returns true and each field
    // keeps its start-up value.
    const engine::JsonValue empty = engine::JsonValue::object();
    EXPECT_TRUE(this->host.SetDataFromDB(&empty));
    EXPECT_EQ(TypeParam::Describe(this->host), TypeParam::StartupText) << "an empty document resets the copy too";

    // A default-constructed value is no object, so the call returns false, and the copy still
    // reads as the start-up record.
    const engine::JsonValue none;
    EXPECT_FALSE(this->host.SetDataFromDB(&none));
    EXPECT_EQ(TypeParam::Describe(this->host), TypeParam::StartupText);
    this->ExpectPlayerKeyUntouched();
}

TYPED_TEST(HostStorageTest, WithoutAStartupSourceTheCopyStartsEmpty) {
    // A separate object is needed because the fixture's host already has a source. Load still
    // succeeds and yields a default-constructed record.
    typename TypeParam::Host bare;
    EXPECT_TRUE(bare.Load());
    EXPECT_EQ(bare.ToJson(), engine::Json::ToJson(typename TypeParam::Host::StorageData{}));
    this->ExpectPlayerKeyUntouched();
}

using HostStorageLogTest = EngineTest;

TEST_F(HostStorageLogTest, CopiesLogUnderTheirOwnName) {
    // This test does not run the template fixture's SetUp, so it selects the memory store itself.
    engine::PlayerPrefs::UseMemory();
    HostWorldStorage world;
    world.Load();
    // With no start-up source the copy has no opened areas, so the lookup returns null and logs
    // under the host class's name.
    EXPECT_EQ(world.GetIdleReward(Managed::AreaCode::FlowerShop), nullptr);
    EXPECT_TRUE(Logged("HostWorldStorage::GetIdleReward: Area is not exist."));
}

} // namespace
