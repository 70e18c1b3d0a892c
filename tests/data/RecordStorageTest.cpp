#include "engine/EngineTestFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/storages/RecordStorage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Purse {
    std::int64_t coins = 0;
    std::vector<int> badges;
    std::string name;
    ENGINE_RECORD(Purse, coins, badges, name)
};

class PurseStorage : public RecordStorage<Purse> {
public:
    PurseStorage() : RecordStorage<Purse>("Purse", "PurseStorage") {}
    void Initialize() override { ++initializeCalls; }
    void Add(std::int64_t n) { Mutable().coins += n; }
    int initializeCalls = 0;
};

class RecordStorageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        startup.coins = 500;
        startup.badges = {1, 2};
    }
    Purse startup;
};

TEST_F(RecordStorageTest, NewPlayerStartsFromTheStartupRecordAndSavesItOnce) {
    PurseStorage s;
    s.SetStartupSource([this] { return &startup; });
    EXPECT_TRUE(s.Load());
    EXPECT_FALSE(s.Load()) << "a storage loads once";
    EXPECT_EQ(s.Data().coins, 500);
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.Save()) << "nothing changed since";
    EXPECT_EQ(engine::PlayerPrefs::GetString("Purse"), R"({"coins":500,"badges":[1,2],"name":""})");
    EXPECT_TRUE(Logged("PurseStorage::Save"));

    PurseStorage again;
    again.SetStartupSource([this] { return &startup; });
    engine::PlayerPrefs::SetString("Purse", R"({"coins":7,"badges":[],"name":"x"})");
    again.Load();
    EXPECT_EQ(again.Data().coins, 7);
    EXPECT_FALSE(again.IsDirty()) << "a record read from its key is clean";
}

TEST_F(RecordStorageTest, UnreadableRecordIsKeptAsideNotDropped) {
    const std::vector<std::pair<std::string, std::int64_t>> cases{
        {"{not json", 500},                        // cannot be parsed: start-up record for this run
        {R"({"coins":"many","name":"kept"})", 0}, // a mistyped field: the rest is read, the text kept aside too
    };
    for (const auto& [text, coins] : cases) {
        SCOPED_TRACE(text);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString("Purse", text);
        PurseStorage s;
        s.SetStartupSource([this] { return &startup; });
        s.Load();
        EXPECT_EQ(s.Data().coins, coins);
        EXPECT_EQ(engine::PlayerPrefs::GetString("Purse.unreadable"), text);
        EXPECT_TRUE(Logged("PurseStorage::Load: the stored record of \"Purse\" could not be read"));
    }
}

TEST_F(RecordStorageTest, ServerDocumentIsReadOverTheStartupRecord) {
    PurseStorage s;
    s.SetStartupSource([this] { return &startup; });
    s.Load();
    s.Add(1000);
    s.Save();
    engine::JsonValue server = engine::JsonValue::parse(R"({"coins":42,"badges":null})");
    EXPECT_TRUE(s.SetDataFromDB(&server));
    EXPECT_EQ(s.Data().coins, 42);
    EXPECT_EQ(s.Data().badges, (std::vector<int>{1, 2})) << "a null list keeps the start-up list";
    EXPECT_EQ(s.initializeCalls, 1);
    EXPECT_TRUE(s.IsDirty()) << "merged records are written and uploaded with the next save";
    EXPECT_FALSE(s.SetDataFromDB(nullptr));
    EXPECT_EQ(s.Data().coins, 500);
}

} // namespace
