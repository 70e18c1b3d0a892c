/*
 * Checks the generic RecordStorage through a small record and a storage made for it, on an
 * in-memory PlayerPrefs. A record can come from its key, a start-up source, a text or a server
 * document, and the tests pin which one wins, when the storage turns dirty and what survives bad
 * input. The start-up source is set before Load, which falls back on it when the key holds nothing
 * readable.
 */
#include "engine/EngineTestFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "game/data/storages/RecordStorage.h"

#include <chrono>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Has a number, a list and a text, so that mistyped values can be tried at the top and inside a
// list. The order in ENGINE_RECORD is the order of the keys in the saved text.
struct Purse {
    std::int64_t coins = 0;
    std::vector<int> badges;
    std::string name;
    ENGINE_RECORD(Purse, coins, badges, name)
};

class PurseStorage : public RecordStorage<Purse> {
public:
    // The first argument is the key in PlayerPrefs, the second the name that opens the storage's
    // log lines.
    PurseStorage() : RecordStorage<Purse>("Purse", "PurseStorage") {}
    void Initialize() override { ++initializeCalls; }
    // Goes through Mutable, the access meant for changes, while the tests read through Data.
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
    // The sources hand out this record's address, so it lives in the fixture and outlasts the
    // storages in the tests.
    Purse startup;
};

TEST_F(RecordStorageTest, NewPlayerStartsFromTheStartupRecordAndSavesItOnce) {
    PurseStorage s;
    s.SetStartupSource([this] { return &startup; });
    EXPECT_TRUE(s.Load());
    EXPECT_FALSE(s.Load()) << "a storage loads once";
    EXPECT_EQ(s.Data().coins, 500);
    // Taking the start-up record does not write it; the storage stays dirty until Save does.
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.Save()) << "nothing changed since";
    EXPECT_EQ(engine::PlayerPrefs::GetString("Purse"), R"({"coins":500,"badges":[1,2],"name":""})");
    EXPECT_TRUE(Logged("PurseStorage::Save"));

    PurseStorage again;
    again.SetStartupSource([this] { return &startup; });
    // Replaces the record saved above before the second storage loads, so 7 coins can only come
    // from the key and not from the source's 500.
    engine::PlayerPrefs::SetString("Purse", R"({"coins":7,"badges":[],"name":"x"})");
    again.Load();
    EXPECT_EQ(again.Data().coins, 7);
    EXPECT_FALSE(again.IsDirty()) << "a record read from its key is clean";
}

TEST_F(RecordStorageTest, UnreadableRecordIsKeptAsideNotDroppedAndNeverHalfLoaded) {
    // 2026-01-01T00:00:00Z
    engine::WallClock::SetSource([] { return engine::WallClock::TimePoint(std::chrono::seconds(1767225600)); });
    // The last number is 2^64 - 1, which fits 64 unsigned bits but not the signed 64-bit coins.
    const std::vector<std::string> texts{
        "{not json",                         // cannot be parsed
        R"({"coins":"many","name":"kept"})", // a mistyped field makes the whole record unreadable
        R"({"coins":1,"badges":[1,"two"]})", // so does a mistyped element deep inside
        R"({"coins":18446744073709551615})", // or a number out of the field's range
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        engine::PlayerPrefs::SetString("Purse", texts[i]);
        PurseStorage s;
        s.SetStartupSource([this] { return &startup; });
        s.Load();
        EXPECT_EQ(s.Data().coins, 500) << "the start-up record, not a half-read one";
        EXPECT_EQ(s.Data().name, "");
        EXPECT_TRUE(s.IsDirty()) << "so the next save writes the start-up record once";
        // Every unreadable text has its own copy: one a second apart would differ in the stamp, these share it.
        const std::string aside =
            "Purse.unreadable.20260101T000000Z" + (i == 0 ? std::string() : "-" + std::to_string(i + 1));
        EXPECT_EQ(engine::PlayerPrefs::GetString(aside), texts[i]);
        EXPECT_TRUE(Logged("PurseStorage::Load: the stored record of \"Purse\" could not be read"));
        EXPECT_TRUE(Logged("it is kept as \"" + aside + "\""));
        EXPECT_TRUE(s.Save());
        EXPECT_FALSE(s.Save());
        EXPECT_EQ(engine::PlayerPrefs::GetString("Purse"), R"({"coins":500,"badges":[1,2],"name":""})");
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("Purse.unreadable.20260101T000000Z"), texts[0]) << "never overwritten";

    // Unknown keys and missing ones are no error: the format may grow.
    engine::PlayerPrefs::SetString("Purse", R"({"coins":9,"future":true})");
    // No start-up source is set here; a stored record that can be read does not need one.
    PurseStorage grown;
    grown.Load();
    EXPECT_EQ(grown.Data().coins, 9);
    EXPECT_FALSE(grown.IsDirty());
}

TEST_F(RecordStorageTest, OverwriteFromTextRefusesAMistypedRecordWhole) {
    PurseStorage s;
    s.Load();
    s.Overwrite(std::string(R"({"coins":3,"name":"a"})"));
    // The 4 coins could be read, but the number given as name spoils the text, so both fields keep
    // the values of the first call.
    s.Overwrite(std::string(R"({"coins":4,"name":5})"));
    EXPECT_EQ(s.Data().coins, 3);
    EXPECT_EQ(s.Data().name, "a");
    EXPECT_TRUE(Logged("PurseStorage::Overwrite: the record could not be read; it is left as it was."));
}

TEST_F(RecordStorageTest, ServerDocumentIsReadOverTheStartupRecord) {
    PurseStorage s;
    s.SetStartupSource([this] { return &startup; });
    s.Load();
    // Brings the saved record to 1500 coins, so the 42 below shows that the server's value
    // replaces the local one instead of adding to it.
    s.Add(1000);
    s.Save();
    engine::JsonValue server = engine::JsonValue::parse(R"({"coins":42,"badges":null})");
    EXPECT_TRUE(s.SetDataFromDB(&server));
    EXPECT_EQ(s.Data().coins, 42);
    EXPECT_EQ(s.Data().badges, (std::vector<int>{1, 2})) << "a null list keeps the start-up list";
    // Load and SetDataFromDB together have called Initialize just once by this point.
    EXPECT_EQ(s.initializeCalls, 1);
    EXPECT_TRUE(s.IsDirty()) << "merged records are written and uploaded with the next save";
    // Without a document the call reports false, yet the record still returns to the start-up
    // values: 42 coins become 500.
    EXPECT_FALSE(s.SetDataFromDB(nullptr));
    EXPECT_EQ(s.Data().coins, 500);
}

} // namespace
