/*
 * Exercises the loaded and dirty flags of single storages and the container that walks a list of
 * them. SampleStorage keeps one record as JSON in the preferences and counts its calls,
 * BareStorage shows the base behaviour alone, and SampleContainer registers the list a test hands
 * it. Initialize on the container registers the storages, loads them in order and then initialises
 * them in order; saving afterwards writes the dirty ones and reports them as bits. Preferences are
 * switched to memory before each test, so records do not carry over through a stored file.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Framework/BaseStorage.h"
#include "vantor/Framework/BaseStorageContainer.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Vantor::Framework;
using Vantor::Utility::LongBitFlags;

namespace {

// The order in the record macro is also the order of the JSON keys, which the tests compare as
// exact text.
struct SampleRecord {
    int coins = 0;
    std::string name;
    std::vector<int> items;
    ENGINE_RECORD(SampleRecord, coins, name, items)
};

// A storage kept the way the game keeps its storages: one record under its own key in the preferences.
class SampleStorage : public BaseStorage {
public:
    SampleStorage(std::string key, SampleRecord startup, std::vector<std::string>* journal = nullptr)
        : _key(std::move(key)), _startup(std::move(startup)), _journal(journal) {}

    // The order matters. The base call drops the loaded flag, without which Load would refuse to
    // run, and the key is deleted first so that Load takes the startup record instead of the
    // stored one. The storage therefore ends up loaded and dirty, not empty.
    void Clear() override {
        BaseStorage::Clear();
        engine::PlayerPrefs::DeleteKey(_key);
        _data = SampleRecord{};
        Load();
    }
    bool Load() override {
        Note("load ");
        // Counted before the throw and the loaded check, so failed and refused calls show up in
        // loadCalls too.
        ++loadCalls;
        if (throwOnLoad)
            throw std::runtime_error("unreadable");
        // A second load would replace unsaved changes with the stored record, so it is refused
        // with false.
        if (IsLoaded())
            return false;
        // A stored record is already in the preferences and stays clean. The startup record is
        // not, so it is marked dirty and the next Save writes it.
        if (engine::PlayerPrefs::HasKey(_key)) {
            Overwrite(engine::PlayerPrefs::GetString(_key));
        } else {
            _data = _startup;
            SetDirty();
        }
        // Sets the loaded flag last, so a load that throws earlier leaves the storage unloaded.
        return BaseStorage::Load();
    }
    // The write has to come before the base call, because that call clears the dirty flag. Its
    // result tells whether there was something to save, which the container turns into a bit.
    bool Save() override {
        if (IsDirty()) {
            engine::PlayerPrefs::SetString(_key, ToJson());
            ++writes;
        }
        return BaseStorage::Save();
    }
    // Parses into a separate result and copies it over only on success, so empty or unreadable
    // text keeps the current record. The dirty flag is not touched here; callers who want the new
    // data saved must set it.
    void Overwrite(const std::string& strJson) override {
        if (strJson.empty())
            return;
        engine::JsonResult<SampleRecord> read = engine::Json::FromJson<SampleRecord>(strJson);
        if (read.ok())
            _data = read.value;
    }
    std::string ToJson() const override { return engine::Json::ToJson(_data); }
    void Initialize() override {
        Note("init ");
        ++initializeCalls;
        if (throwOnInitialize)
            throw std::logic_error("no table");
    }

    // Changes made through here must set the dirty flag, or Save would skip them.
    void AddCoins(int amount) {
        _data.coins += amount;
        SetDirty();
    }
    const SampleRecord& Data() const { return _data; }

    int loadCalls = 0;
    int initializeCalls = 0;
    int writes = 0;
    bool throwOnLoad = false;
    bool throwOnInitialize = false;

private:
    // The caller's text ends in a space, so "load " with the key A becomes "load A". Without a
    // journal nothing is noted.
    void Note(const char* what) {
        if (_journal)
            _journal->push_back(what + _key);
    }

    std::string _key;
    SampleRecord _startup;
    // Not owned and may be null. A journal that is given must outlive the calls to Load and
    // Initialize.
    std::vector<std::string>* _journal;
    SampleRecord _data;
};

// The bare base, with nothing of its own.
class BareStorage : public BaseStorage {
public:
    void Overwrite(const std::string&) override {}
    std::string ToJson() const override { return {}; }
    void Initialize() override {}
};

// Registers whatever list it is given, in that order; storage i has the bit 1 << i.
class SampleContainer : public BaseStorageContainer {
public:
    // Returns true even when nothing was written; SaveAndGetSaved is the call that tells which
    // storages were.
    bool Save() override {
        SaveAndGetSaved();
        return true;
    }
    void Overwrite(const std::string&) override {}
    std::string ToJson() const override { return {}; }
    void RegisterStorages() override {
        ++registerCalls;
        // Registration runs again on each Initialize, and without this the list would grow by a
        // full copy every time.
        _storages.clear();
        for (BaseStorage* storage : toRegister)
            RegisterStorage(storage);
    }
    LongBitFlags SaveAndGetSaved() override {
        // Starts from zero so that bits from the previous save are not reported again. Before
        // loading, the empty set is returned and no storage is asked to save.
        _savedTypes.Clear();
        if (!IsLoaded())
            return _savedTypes;
        // The bit follows the position in the list: index 0 gives 1, index 1 gives 2, index 2
        // gives 4. The 64-bit one keeps the shift valid beyond index 31.
        for (std::size_t i = 0; i < _storages.size(); ++i)
            if (_storages[i]->Save())
                _savedTypes.Add(std::int64_t{1} << i);
        return _savedTypes;
    }

    std::vector<BaseStorage*> toRegister;
    int registerCalls = 0;
};

class StorageBaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
    }

    // The container receives plain pointers to storages that live in the test body, so it must not
    // be used after they go out of scope.
    SampleContainer* MakeContainer(std::vector<BaseStorage*> list) {
        SampleContainer* container = engine::GameObject::Create("Storages")->AddComponent<SampleContainer>();
        container->toRegister = std::move(list);
        return container;
    }

    const SampleRecord startup{10, "new", {1, 2}};
};

TEST_F(StorageBaseTest, BaseFlagsFollowLoadSaveAndClear) {
    BareStorage storage;
    EXPECT_FALSE(storage.IsLoaded());
    EXPECT_FALSE(storage.IsDirty());

    EXPECT_FALSE(storage.Save()) << "a clean storage has nothing to write";
    EXPECT_TRUE(storage.Load());
    EXPECT_TRUE(storage.IsLoaded());

    // The flag is not a counter: two calls are settled by one Save, and the next Save returns
    // false.
    storage.SetDirty();
    storage.SetDirty();
    EXPECT_TRUE(storage.Save());
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_FALSE(storage.Save());

    storage.SetDirty();
    storage.Clear();
    EXPECT_FALSE(storage.IsLoaded());
    EXPECT_FALSE(storage.IsDirty());
}

TEST_F(StorageBaseTest, NewPlayerTakesTheStartupRecordAndWritesItOnce) {
    SampleStorage storage("Sample", startup);
    EXPECT_TRUE(storage.Load());
    EXPECT_TRUE(storage.IsLoaded());
    EXPECT_TRUE(storage.IsDirty()) << "defaults are not in the preferences yet";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Sample"));

    // 10 from the startup record plus 5 gives 15. A reload at this point would bring back 10,
    // which is how the next two checks would notice it.
    storage.AddCoins(5);
    EXPECT_FALSE(storage.Load()) << "a second load is refused";
    EXPECT_EQ(storage.Data().coins, 15) << "and keeps the unsaved change";

    storage.AddCoins(1);
    EXPECT_TRUE(storage.Save());
    EXPECT_FALSE(storage.Save());
    EXPECT_EQ(storage.writes, 1) << "two changes before one save give one write";
    EXPECT_EQ(engine::PlayerPrefs::GetString("Sample"), R"({"coins":16,"name":"new","items":[1,2]})");
}

TEST_F(StorageBaseTest, StoredRecordLoadsCleanAndClearStartsAgain) {
    engine::PlayerPrefs::SetString("Sample", R"({"coins":3,"name":"kept","items":[]})");
    SampleStorage storage("Sample", startup);
    EXPECT_TRUE(storage.Load());
    EXPECT_FALSE(storage.IsDirty());
    EXPECT_EQ(storage.Data().coins, 3);
    EXPECT_EQ(storage.Data().name, "kept");
    EXPECT_EQ(storage.ToJson(), R"({"coins":3,"name":"kept","items":[]})");

    // The stored 3 coins and the name are gone for good, and the record is back at the startup 10
    // coins, waiting to be written.
    storage.Clear();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Sample"));
    EXPECT_TRUE(storage.IsLoaded());
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(storage.Data().coins, 10);
    EXPECT_EQ(storage.Data().items, (std::vector<int>{1, 2}));
}

TEST_F(StorageBaseTest, ContainerLoadsOnceThenInitialisesInOrder) {
    std::vector<std::string> journal;
    SampleStorage a("A", startup, &journal);
    SampleStorage b("B", startup, &journal);
    SampleContainer* container = MakeContainer({&a, &b});

    EXPECT_TRUE(container->Initialize());
    EXPECT_TRUE(container->IsLoaded());
    EXPECT_EQ(journal, (std::vector<std::string>{"load A", "load B", "init A", "init B"}))
        << "every storage is loaded before the first one initialises";

    // Loaded already: no storage is asked again.
    EXPECT_TRUE(container->Load());
    EXPECT_EQ(a.loadCalls, 1);

    // A second initialisation registers again and initialises again, but does not reload.
    journal.clear();
    // The storages are still loaded, so the journal holds only the init entries this time.
    EXPECT_TRUE(container->Initialize());
    EXPECT_EQ(container->registerCalls, 2);
    EXPECT_EQ(container->RegisteredStorages().size(), 2u);
    EXPECT_EQ(journal, (std::vector<std::string>{"init A", "init B"}));
}

// The second Load of the same storage returns false because it is loaded already, yet Initialize
// still succeeds. A false from a storage's Load is thus not treated as a failure, unlike an
// exception.
TEST_F(StorageBaseTest, StorageRegisteredTwiceIsWalkedTwice) {
    SampleStorage a("A", startup);
    SampleContainer* container = MakeContainer({&a, &a});
    EXPECT_TRUE(container->Initialize());
    EXPECT_EQ(a.loadCalls, 2);
    EXPECT_EQ(a.initializeCalls, 2);
    EXPECT_EQ(container->RegisteredStorages().size(), 2u);
}

TEST_F(StorageBaseTest, SaveAndGetSavedReportsTheStoragesWritten) {
    // Gives B a stored record, so it loads clean while A and C take the startup record and become
    // dirty. The first save should report 1 and 4 but not 2.
    engine::PlayerPrefs::SetString("B", R"({"coins":1,"name":"","items":[]})");
    SampleStorage a("A", startup);
    SampleStorage b("B", startup);
    SampleStorage c("C", startup);
    SampleContainer* container = MakeContainer({&a, &b, &c});

    EXPECT_TRUE(container->SaveAndGetSaved().IsClear()) << "nothing is written before loading";
    EXPECT_EQ(a.writes, 0);

    ASSERT_TRUE(container->Initialize());
    LongBitFlags first = container->SaveAndGetSaved();
    EXPECT_TRUE(first.HasValue(1));
    EXPECT_FALSE(first.HasValue(2)) << "loaded from its key, so clean";
    EXPECT_TRUE(first.HasValue(4));

    EXPECT_TRUE(container->SaveAndGetSaved().IsClear());
    // Only B has changed since the last save, so just its bit, 2, is expected.
    b.AddCoins(2);
    LongBitFlags third = container->SaveAndGetSaved();
    EXPECT_TRUE(third.HasValue(2));
    EXPECT_FALSE(third.HasValue(1 | 4));
}

// The failing storage sits in the middle, at index 1. If its load throws, the container stays
// unloaded and the third storage is not even loaded. If its initialisation throws, the load walk
// has already finished, so the container counts as loaded and the third storage was loaded once
// but not initialised.
TEST_F(StorageBaseTest, FailingStorageEndsTheWalkWithoutThrowing) {
    struct Case {
        const char* name;
        bool throwOnLoad;
        bool throwOnInitialize;
        bool loadedAfter;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"load", true, false, false, "SampleContainer::Load - a storage failed, the walk stops here. idx=1"},
        {"initialize", false, true, true,
         "SampleContainer::Initialize - a storage failed, the walk stops here. idx=1, error=no table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        // Each case starts without stored records, so keys left by an earlier one cannot decide
        // which branch Load takes.
        engine::PlayerPrefs::DeleteAll();
        SampleStorage a("A", startup);
        SampleStorage b("B", startup);
        SampleStorage after("C", startup);
        b.throwOnLoad = c.throwOnLoad;
        b.throwOnInitialize = c.throwOnInitialize;
        SampleContainer* container = MakeContainer({&a, &b, &after});

        EXPECT_FALSE(container->Initialize());
        EXPECT_EQ(container->IsLoaded(), c.loadedAfter);
        EXPECT_EQ(after.initializeCalls, 0) << "the storages after the failing one are not reached";
        EXPECT_EQ(after.loadCalls, c.loadedAfter ? 1 : 0);
        EXPECT_TRUE(Logged(c.logged));
    }
}

// The null entry is logged with its index and skipped, and the storage after it still takes its
// place in the list.
TEST_F(StorageBaseTest, NullStorageIsNotRegistered) {
    SampleStorage a("A", startup);
    SampleContainer* container = MakeContainer({nullptr, &a});
    EXPECT_TRUE(container->Initialize());
    EXPECT_EQ(container->RegisteredStorages(), (std::vector<BaseStorage*>{&a}));
    EXPECT_TRUE(Logged("SampleContainer::RegisterStorage - no storage given, nothing registered. idx=0"));
}

} // namespace
