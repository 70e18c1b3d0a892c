// A save of all fourteen of the player's storages, every one dirty, as the game does it when it goes to the
// background (each storage's JSON record into the preferences store, the upload-pending set beside them, one commit
// to the SQLite file), measured side by side with a plain sqlite3 commit of the same keys and bytes into a file of
// the same layout and journal settings. Both alternate in every iteration, so a busy machine slows both alike.

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kGoalRatio = 2.0;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The same table, journal and syncs as the game's preferences file, written with nothing but sqlite3.
class RawCommit {
public:
    explicit RawCommit(const std::string& path) {
        Check(sqlite3_open(path.c_str(), &_db), _db, "open");
        Check(sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), _db, "journal");
        Check(sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), _db, "syncs");
        Check(sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                           nullptr, nullptr, nullptr),
              _db, "table");
        Check(sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 'string', ?2)", -1,
                                 &_insert, nullptr),
              _db, "prepare");
    }
    ~RawCommit() {
        sqlite3_finalize(_insert);
        sqlite3_close(_db);
    }
    RawCommit(const RawCommit&) = delete;
    RawCommit& operator=(const RawCommit&) = delete;

    void Write(const std::vector<std::pair<std::string, std::string>>& rows) {
        Check(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), _db, "begin");
        for (const auto& [key, value] : rows) {
            sqlite3_bind_text(_insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(_insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            Check(sqlite3_step(_insert), _db, "insert");
            sqlite3_reset(_insert);
        }
        Check(sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr), _db, "commit");
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
};

std::vector<Vantor::Framework::BaseStorage*> PlayerStorages(StorageContainer& c) {
    return {&c.Preferences(), &c.User(),         &c.Currency(),    &c.PlayerWorld(),   &c.PlayerFacility(),
            &c.PlayerStaff(), &c.AreaProduct(), &c.Visitor(),      &c.Animal(),        &c.Consumables(),
            &c.DeliveryOrder(), &c.Contents(),  &c.Store(),        &c.Social()};
}

void BM_SaveAllDirtyStorages(benchmark::State& state) {
    engine::Runtime::ResetAll();
    engine::Log::SetEnabled(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("petaltown-savebench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    const engine::PrefsOpenReport opened = engine::PlayerPrefs::Open((dir / "preferences.db").string());
    if (!opened.ok) {
        state.SkipWithError(("the preferences file could not be opened: " + opened.error).c_str());
        return;
    }
    auto* container = engine::GameObject::Create("Storages")->AddComponent<StorageContainer>();
    if (!container->LoadFromContent()) {
        state.SkipWithError("the start-up records could not be read");
        return;
    }
    container->RegisterStorages();
    container->Load();
    DBHandler handler;
    handler.Initialize(container);
    const std::vector<Vantor::Framework::BaseStorage*> storages = PlayerStorages(*container);

    // What the game does on its way to the background.
    auto gameSave = [&] {
        const Vantor::Utility::LongBitFlags saved = container->SaveAndGetSaved();
        handler.AddPendingUploadTypes(saved);
        if (!engine::PlayerPrefs::Save())
            throw std::runtime_error("the preferences could not be saved");
    };

    // One save first, then the very keys and bytes it wrote are what the raw commit writes.
    for (auto* storage : storages)
        storage->SetDirty();
    gameSave();
    std::vector<std::pair<std::string, std::string>> rows;
    std::size_t bytes = 0;
    for (const auto& info : StorageContainer::Types)
        rows.emplace_back(std::string(info.name), engine::PlayerPrefs::GetString(info.name));
    rows.emplace_back(std::string(DBHandler::PendingUploadKey), engine::PlayerPrefs::GetString(DBHandler::PendingUploadKey));
    for (const auto& [key, value] : rows)
        bytes += key.size() + value.size();
    // SQLite leaves a row it is given again byte for byte untouched, and a commit that changed nothing costs no
    // sync: before each timed round both files get the rows emptied, so both rounds really write them.
    std::vector<std::pair<std::string, std::string>> emptied;
    for (const auto& [key, value] : rows)
        emptied.emplace_back(key, std::string());
    auto emptyGameRows = [&] {
        for (const auto& [key, value] : emptied)
            engine::PlayerPrefs::SetString(key, value);
        engine::PlayerPrefs::Save();
    };
    RawCommit raw((dir / "raw.db").string());
    raw.Write(rows);

    double saveSeconds = 0.0;
    double rawSeconds = 0.0;
    for (auto _ : state) {
        emptyGameRows();
        raw.Write(emptied);
        for (auto* storage : storages)
            storage->SetDirty();
        auto start = Clock::now();
        raw.Write(rows);
        const double plain = SecondsSince(start);
        start = Clock::now();
        gameSave();
        const double save = SecondsSince(start);
        saveSeconds += save;
        rawSeconds += plain;
        state.SetIterationTime(save);
    }

    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["save_ms"] = saveSeconds / n * 1e3;
    state.counters["raw_ms"] = rawSeconds / n * 1e3;
    state.counters["save/raw"] = rawSeconds > 0 ? saveSeconds / rawSeconds : 0.0;
    state.counters["goal_save/raw"] = kGoalRatio;

    engine::Runtime::ResetAll();
    engine::PlayerPrefs::UseMemory();
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SaveAllDirtyStorages)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
