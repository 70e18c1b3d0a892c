#pragma once

#include "engine/EngineTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/PurchaseHandler.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/tables/TableContainer.h"
#include "services/PublisherSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>

// The player's data on the shipped tables, the interface stand-in that waits for the test, the purchase and advert
// handlers, and the publisher's video stand-in answering on the next frame.
class StoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        BuildAppData();
        ui = engine::GameObject::Create("UI")->AddComponent<PlayUIStandIn>();
        ui->closeAtEndOfFrame = false;
        purchase = engine::GameObject::Create("PurchaseHandler")->AddComponent<PurchaseHandler>();
        ads = engine::GameObject::Create("RewardedAdHandler")->AddComponent<RewardedAdHandler>();
        sdk = &Services::PublisherSdk::Get();
        sdk->SetVideoDuration(std::chrono::milliseconds(0));
    }

    // The application's objects, loading the player's data from the preferences store.
    void BuildAppData() {
        auto* root = engine::GameObject::Create("App");
        settings = root->AddComponent<AppSettingContainer>();
        tables = root->AddComponent<TableContainer>();
        storages = root->AddComponent<StorageContainer>();
        manager = root->AddComponent<AppDataManager>();
        manager->settings = settings;
        manager->tables = tables;
        manager->storages = storages;
        ASSERT_TRUE(manager->Initialize());
    }
    // The application's objects replaced by new ones over the same preferences; with `writeFirst` the player's data
    // is written as when the game goes to the background, without it only what was already saved is there.
    void RestartAppData(bool writeFirst) {
        if (writeFirst)
            manager->OnApplicationPause(true);
        engine::Object::Destroy(&manager->gameObject());
        engine::Runtime::RunFrames(1);
        BuildAppData();
    }

    // Lets a playing video answer.
    static void Answer() { engine::Runtime::RunFrames(3); }

    int Prefs(const std::string& key) const { return engine::PlayerPrefs::GetInt(key); }

    void GiveTickets(int amount) {
        auto [ticket, held] = manager->GetConsumablesData(Managed::ConsumablesCode::SkipAds);
        ASSERT_NE(ticket, nullptr);
        ASSERT_TRUE(manager->CollectManagedItem(ticket->code, ticket->id, amount, Managed::CollectHow::None));
    }
    std::int64_t Tickets() { return manager->GetConsumablesData(Managed::ConsumablesCode::SkipAds).second; }
    int Grants(int id) {
        const auto* record = storages->Store().GetPurchasedItem(id);
        return record != nullptr ? record->count : 0;
    }

    AppSettingContainer* settings = nullptr;
    TableContainer* tables = nullptr;
    StorageContainer* storages = nullptr;
    AppDataManager* manager = nullptr;
    PlayUIStandIn* ui = nullptr;
    PurchaseHandler* purchase = nullptr;
    RewardedAdHandler* ads = nullptr;
    Services::PublisherSdk* sdk = nullptr;
};
