/*
 * Assembles the game's data layer for a quest test and hands its parts over as member pointers.
 * The order is fixed: SetUp prepares preferences and clock, Build creates settings, tables,
 * storages and data manager, and MakeManager adds the quest manager, whose Load the test calls
 * itself. The pointers stay null until their step has run; the components belong to their game
 * objects, so the fixture never deletes them.
 */
#pragma once

#include "engine/EngineTestFixture.h"
#include "engine/ScopedTimeZone.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/QuestManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "vantor/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

// A new player on the shipped tables and settings, kept in memory, with a fixed time zone and a device clock that
// moves only when the test says. A test may replace the quest rows before the data manager initialises.
class QuestTest : public EngineTest {
public:
    // One row of a test table; it rewards 100 coins once.
    static std::shared_ptr<QuestTableUnit> Row(Quest::Category category, int id, Quest::Condition condition,
                                               std::int64_t numValue, int itemID = 0, std::int64_t itemAmount = 0) {
        auto row = std::make_shared<QuestTableUnit>();
        row->id = id;
        row->category = category;
        row->condition = condition;
        // A row uses one of two targets: numValue for a counting quest, or itemValue for an item
        // quest. The other stays 0.
        row->numValue = numValue;
        row->itemValue = {itemID, itemAmount};
        row->reward = {Managed::Code::Currency, 1, 100};
        row->maxRewarded = 1;
        return row;
    }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        // The source reads _device on every call, so SetNow takes effect without installing it
        // again. It is in place before TimeManager is created.
        engine::WallClock::SetSource([this] { return _device; });
        SetNow(LocalStamp(2026, 5, 10, 12, 0, 0));
        engine::GameObject::Create("Clock")->AddComponent<Vantor::TimeUtility::TimeManager>();
    }

    // rows: null keeps the shipped quest table.
    void Build(std::function<void(QuestTable&)> rows = nullptr) {
        auto* root = engine::GameObject::Create("App");
        auto* settings = root->AddComponent<AppSettingContainer>();
        ASSERT_TRUE(settings->LoadFromContent());
        tables = root->AddComponent<TableContainer>();
        // Runs while only settings and tables exist, so that the storages and the data manager
        // start from the replaced rows.
        if (rows)
            rows(tables->Quest());
        storages = root->AddComponent<StorageContainer>();
        ASSERT_TRUE(storages->LoadFromContent());
        data = root->AddComponent<AppDataManager>();
        // Initialize works with these three, so they are set before it is called.
        data->settings = settings;
        data->tables = tables;
        data->storages = storages;
        ASSERT_TRUE(data->Initialize());
    }

    QuestManager* MakeManager() {
        quests = engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
        return quests;
    }

    static void SetRows(QuestTable& table, const std::vector<std::shared_ptr<QuestTableUnit>>& rows) {
        table.categoryDataList.clear();
        // All four groups are written, even empty ones, so a category keeps its index. Rows are
        // shared, not copied, and keep their given order.
        for (Quest::Category category : {Quest::Category::Tutorial, Quest::Category::Repeat, Quest::Category::Daily,
                                         Quest::Category::Achievement}) {
            QuestTable::CategoryData group(category);
            for (const auto& row : rows)
                if (row->category == category)
                    group.list.push_back(row);
            table.categoryDataList.push_back(group);
        }
    }

    // Reads the storage and not the live quest object; needs Build first.
    const ContentsStorage::QuestData* Stored(Quest::Category category, int id) const {
        return storages->Contents().GetQuest(category, id);
    }
    std::int64_t Coins() const { return data->GetCollectedAmount(Managed::Code::Currency, 1); }

    static std::int64_t LocalStamp(int year, int month, int day, int hour, int minute, int second) {
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so May 2026 becomes 126 and 4.
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // -1 lets mktime work out daylight saving for the zone.
        local.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&local));
    }
    void SetNow(std::int64_t unixSeconds) { _device = engine::WallClock::TimePoint(std::chrono::seconds(unixSeconds)); }

    // Constructed with the fixture, so the zone already applies when SetUp calls LocalStamp.
    ScopedTimeZone zone{"Asia/Seoul"};
    TableContainer* tables = nullptr;
    StorageContainer* storages = nullptr;
    AppDataManager* data = nullptr;
    QuestManager* quests = nullptr;

private:
    engine::WallClock::TimePoint _device{};
};
