/*
 * Build fills in whichever run-wide objects are still absent, testing each by its instance, so it
 * can be called from every scene that loads. A server address kept in a static string is handed to
 * the data manager's settings while that manager is being created. SetServerForRun therefore has
 * to come before the first Build: once the manager exists, a new address is stored but not
 * applied.
 */
#include "game/scenes/RunObjects.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/Sound/SoundController.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/CommonUIManagerBuilder.h"
#include "vantor/UI/UILoadingPanel.h"

#include <cstdint>
#include <utility>

namespace {

std::string& Server() {
    static std::string server;
    // The static initialiser registers the clearing once, however often Server is called, so an
    // address does not outlive a process reset.
    static const int resetId = engine::ProcessReset::Register([] { server.clear(); });
    static_cast<void>(resetId);
    return server;
}

} // namespace

void RunObjects::SetServerForRun(std::string apiRoot) {
    Server() = std::move(apiRoot);
}

const std::string& RunObjects::ServerForRun() {
    return Server();
}

void RunObjects::Build() {
    if (AppDataManager::Instance() == nullptr) {
        // The lambda gets its own copy of the address, so it does not depend on the static string.
        const std::string server = Server();
        AppDataManager::CreateFromContent([server](AppSettingContainer& settings) {
            if (server.empty())
                return;
            // As the developer test scene does: the connector reads these settings at every request.
            settings.system.disableGamebase.disabled = false;
            settings.system.clientOnly = false;
            settings.system.developOnly = true;
            settings.system.developServerURL = server;
        });
    }
    if (Vantor::Network::APIConnector::Instance() == nullptr)
        engine::GameObject::Create("APIConnector")->AddComponent<Vantor::Network::APIConnector>();
    if (Vantor::TimeUtility::TimeManager::Instance() == nullptr)
        engine::GameObject::Create("TimeManager")->AddComponent<Vantor::TimeUtility::TimeManager>();
    if (Vantor::Sound::SoundController::Instance() == nullptr)
        engine::GameObject::Create("SoundController")->AddComponent<Vantor::Sound::SoundController>();
    if (CommonUIManager::Instance() == nullptr)
        CommonUIManagerBuilder::Build();
    // The loading panel counts the days since the player first played.
    UILoadingPanel::SetDaysFromFirstTime([](std::int64_t timeStamp) {
        // The manager is looked up at each call rather than captured, so the panel may ask before
        // the storages exist and then gets 0 days.
        AppDataManager* data = AppDataManager::Instance();
        return data != nullptr && data->Storages() != nullptr ? data->Storages()->User().GetDaysFromFirstTime(timeStamp)
                                                              : 0;
    });
}
