#include "game/scenes/login/AccountWithdrawal.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/login/PlatformLoginService.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "services/PlatformLogin.h"
#include "vantor/Network/APIConnector.h"

void AccountWithdrawal::Withdraw() {
    // The service lives with the login scene; from the play scene a fresh handle forgets the same kept record.
    if (PlatformLoginService* service = PlatformLoginService::Instance()) {
        service->Account().Withdraw();
    } else {
        Services::PlatformLogin account;
        account.Withdraw();
    }
    if (auto* connector = Vantor::Network::APIConnector::Instance())
        connector->ClearAccessToken();
    if (AppDataManager* data = AppDataManager::Instance()) {
        data->SetServerLogined(false);
        data->SetUserID("");
    }
    engine::Log::Info(engine::Format("{0}::{1}: the account is withdrawn on this device", ClassName, "Withdraw"));
}
