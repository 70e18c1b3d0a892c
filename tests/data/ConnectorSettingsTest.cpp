#include "LoopbackHttpServer.h"
#include "engine/EngineTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Runtime.h"
#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/tables/TableContainer.h"
#include "vantor/Network/APIConnector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Vantor::Network::APIConnector;
using Vantor::Network::GetTimestampAns;

// The connector asks the application data manager's settings at every request, so it does not matter whether it
// was created before or after the manager initialised, nor whether the settings changed since.
class ConnectorSettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::UseMemory();
        server = std::make_unique<LoopbackHttpServer>([](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Reply{200, R"({"code":1,"message":"","data":{"timestamp":1709294400000}})"};
        });
        ASSERT_TRUE(server->IsListening());
        auto* root = engine::GameObject::Create("App");
        settings = root->AddComponent<AppSettingContainer>();
        settings->system.autoSaveInterval = 0.0f;
        settings->system.developOnly = true;
        settings->system.developServerURL = Base("/dev");
        auto* tables = root->AddComponent<TableContainer>();
        auto* storages = root->AddComponent<StorageContainer>();
        manager = root->AddComponent<AppDataManager>();
        manager->settings = settings;
        manager->tables = tables;
        manager->storages = storages;
    }
    void TearDown() override {
        engine::Runtime::ResetAll();
        server.reset();
        EngineTest::TearDown();
    }

    std::string Base(const std::string& root) const { return "http://127.0.0.1:" + std::to_string(server->Port()) + root; }

    static APIConnector* NewConnector() {
        return engine::GameObject::Create("APIConnector")->AddComponent<APIConnector>();
    }

    // Runs the clock request to its end, at most a few seconds.
    static std::optional<GetTimestampAns> AskTime(APIConnector& connector) {
        std::optional<std::optional<GetTimestampAns>> result;
        engine::RoutineScheduler::Spawn<std::optional<GetTimestampAns>>(
            connector.GetTimestampReq(), [&result](std::optional<GetTimestampAns> answer) { result = answer; });
        engine::Runtime::RunUntil(
            [&result] {
                if (result)
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            5000);
        EXPECT_TRUE(result.has_value()) << "the request never completed";
        return result ? *result : std::nullopt;
    }

    std::unique_ptr<LoopbackHttpServer> server;
    AppSettingContainer* settings = nullptr;
    AppDataManager* manager = nullptr;
};

TEST_F(ConnectorSettingsTest, AConnectorCreatedAfterTheDataManagerReadsItsSettings) {
    ASSERT_TRUE(manager->Initialize());
    APIConnector* connector = NewConnector();

    std::optional<GetTimestampAns> answer = AskTime(*connector);

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->code, 1);
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(server->Requests()[0].path, "/dev/auth/timestamp");
    EXPECT_FALSE(Logged("Refused"));

    // The policy and the addresses are read again at each request.
    settings->system.developOnly = false;
    settings->system.liveServerURL = Base("/live");
    EXPECT_TRUE(connector->IsLiveServer());
    ASSERT_TRUE(AskTime(*connector).has_value());
    ASSERT_EQ(server->Requests().size(), 2u);
    EXPECT_EQ(server->Requests()[1].path, "/live/auth/timestamp");
}

TEST_F(ConnectorSettingsTest, GivenAddressesWinAndNoAddressIsSaidPlainly) {
    APIConnector* connector = NewConnector();
    ASSERT_TRUE(manager->Initialize());
    // A connector pointed at a server of its own (the developer test scene, the integration tests) keeps it.
    connector->SetSettings(true, "", Base("/own"));
    ASSERT_TRUE(AskTime(*connector).has_value());
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(server->Requests()[0].path, "/own/auth/timestamp");

    // No settings from anywhere: the request is refused for what it is, not as an address that is not https.
    engine::Runtime::ResetAll();
    logLines.clear();
    APIConnector* alone = NewConnector();
    EXPECT_FALSE(AskTime(*alone).has_value());
    EXPECT_TRUE(Logged("error: Refused: no server address is set; request /auth/timestamp not sent"));
    EXPECT_FALSE(Logged("not https"));
    EXPECT_EQ(server->Requests().size(), 1u);
}

} // namespace
