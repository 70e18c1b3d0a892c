#pragma once

#include "engine/EngineTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/world/IWorldObjectSpawner.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// A spawner that records what the world asked of it and answers each visitor spawn as the test says.
class FakeSpawner : public engine::Component, public IWorldObjectSpawner {
public:
    struct Spawn {
        Managed::AreaCode areaCode;
        int visitorID;
        Visitor::CallType callType;
    };

    int hiredStaffSpawns = 0;
    std::vector<Spawn> spawns;
    // Whether a spawn succeeds; by default every one does, within the call.
    std::function<bool(int visitorID)> succeeds = [](int) { return true; };
    std::vector<int> loadingPools;
    std::map<Staff::Code, engine::Vector2> staff;
    std::vector<Staff::Code> punched;

    void SpawnHiredStaff() override { ++hiredStaffSpawns; }
    std::optional<engine::Vector2> FindStaffPosition(Staff::Code staffCode) const override {
        auto it = staff.find(staffCode);
        return it == staff.end() ? std::nullopt : std::optional<engine::Vector2>(it->second);
    }
    void PunchStaff(Staff::Code staffCode, engine::Vector3, float, int, float) override {
        punched.push_back(staffCode);
    }
    void SpawnVisitor(Managed::AreaCode areaCode, int visitorID, Visitor::CallType callType,
                      SpawnCallback callback) override {
        spawns.push_back({areaCode, visitorID, callType});
        const bool ok = succeeds(visitorID);
        if (callback)
            callback(ok, ok ? static_cast<int>(spawns.size()) : 0);
    }
    bool IsVisitorPoolLoading(int visitorID) const override {
        for (int id : loadingPools)
            if (id == visitorID)
                return true;
        return false;
    }
};

// The persistent application data wired as the application builds it, from the shipped tables and settings, with a
// new player kept in memory.
struct WorldTestApp {
    AppDataManager* manager = nullptr;
    StorageContainer* storages = nullptr;
    AppSettingContainer* settings = nullptr;

    // With `inMemory` false the preferences store already opened (a file) is used as it is.
    void Build(bool inMemory = true) {
        if (inMemory)
            engine::PlayerPrefs::UseMemory();
        auto* root = engine::GameObject::Create("App");
        settings = root->AddComponent<AppSettingContainer>();
        ASSERT_TRUE(settings->LoadFromContent());
        auto* tables = root->AddComponent<TableContainer>();
        storages = root->AddComponent<StorageContainer>();
        ASSERT_TRUE(storages->LoadFromContent());
        manager = root->AddComponent<AppDataManager>();
        manager->settings = settings;
        manager->tables = tables;
        manager->storages = storages;
        ASSERT_TRUE(manager->Initialize());
    }
};
