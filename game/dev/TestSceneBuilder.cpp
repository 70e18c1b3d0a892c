#include "game/dev/TestSceneBuilder.h"

#include "game/dev/TestScene.h"
#include "game/dev/TestSceneSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/tables/TableContainer.h"
#include "vantor/Network/APIConnector.h"

#include <utility>

int TestSceneBuilder::Register(std::string serverUrl) {
    if (serverUrl.empty())
        engine::Log::Warning(engine::Format("{0}::{1}: no server address was given; every request will be refused.",
                                            "TestSceneBuilder", "Register"));
    return engine::SceneManager::Register(std::string(SceneName), [serverUrl](engine::Scene&) {
        engine::GameObject* data = engine::GameObject::Create("DataManager");
        auto* settings = data->AddComponent<AppSettingContainer>();
        settings->LoadFromContent();
        // The data manager hands these to the connector whenever it initialises, so both point at the same server.
        settings->system.developOnly = true;
        settings->system.developServerURL = serverUrl;
        auto* tables = data->AddComponent<TableContainer>();
        auto* storages = data->AddComponent<StorageContainer>();
        storages->LoadFromContent();
        auto* manager = data->AddComponent<AppDataManager>();
        manager->settings = settings;
        manager->tables = tables;
        manager->storages = storages;

        auto* connector = engine::GameObject::Create("APIConnector")->AddComponent<Vantor::Network::APIConnector>();
        connector->SetSettings(true, std::string(), serverUrl);

        auto* scene = engine::GameObject::Create("TestScene")->AddComponent<TestScene>();
        scene->settings = TestSceneSettings::LoadFromContent().second;
    });
}
