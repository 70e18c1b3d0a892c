#pragma once

#include "ServerProcess.h"
#include "engine/EngineTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Runtime.h"
#include "engine/web/WebRequestManager.h"
#include "game/data/AppDataManager.h"
#include "game/data/DBHandler.h"
#include "game/data/StorageContainer.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/tables/TableContainer.h"
#include "services/PlatformLogin.h"
#include "vantor/Network/APIConnector.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Client and server together: every test starts the real petaltown-server over a fresh database in a temporary
// folder, and drives it through the game's own REST client, database handler and platform login, stepped by the
// engine's frame loop. A plain HTTP client stands for "another device" and for looking at the server's state.
class IntegrationTest : public EngineTest {
protected:
    using Json = nlohmann::ordered_json;
    using APIConnector = Vantor::Network::APIConnector;
    using StorageType = APIConnector::StorageType;

    static constexpr int Success = 1;
    static constexpr int ParameterMissing = 5;
    static constexpr int Unauthorized = 6;
    static constexpr int NotExistData = 9;
    static constexpr int DuplicatedSession = 12;

    // The game's persistent objects as the application builds them, with the real content.
    struct Game {
        APIConnector* connector = nullptr;
        AppSettingContainer* settings = nullptr;
        StorageContainer* storages = nullptr;
        AppDataManager* manager = nullptr;
        Services::PlatformLogin login;
        // The session's token as the server gave it, kept so the test can look at the server as this account.
        std::string token;

        DBHandler& Handler() const { return *manager->DBHandler(); }
    };

    // A player the test signs up besides the game's own, through the same connector.
    struct Player {
        std::string id;
        std::string credential;
        std::string nickname;
        std::string token;
    };

    void SetUp() override {
        EngineTest::SetUp();
        // The server does not read a refused body, so a plain client still sending one meets a closed connection.
        std::signal(SIGPIPE, SIG_IGN);
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        engine::PlayerPrefs::UseMemory();
        char pattern[] = "/tmp/petaltown-integration-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        dbPath = (folder / "server.db").string();
        ASSERT_TRUE(server.Start(dbPath)) << server.Error();
    }

    void TearDown() override {
        engine::Runtime::ResetAll();
        server.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        EngineTest::TearDown();
    }

    // ---- The game's side ----

    Game BuildGame() {
        Game game;
        auto* root = engine::GameObject::Create("App");
        game.connector = root->AddComponent<APIConnector>();
        game.settings = root->AddComponent<AppSettingContainer>();
        EXPECT_TRUE(game.settings->LoadFromContent());
        game.settings->system.autoSaveInterval = 0.0f;
        game.settings->system.developOnly = true;
        game.settings->system.developServerURL = server.BaseUrl();
        auto* tables = root->AddComponent<TableContainer>();
        game.storages = root->AddComponent<StorageContainer>();
        EXPECT_TRUE(game.storages->LoadFromContent());
        game.manager = root->AddComponent<AppDataManager>();
        game.manager->settings = game.settings;
        game.manager->tables = tables;
        game.manager->storages = game.storages;
        EXPECT_TRUE(game.manager->Initialize());
        bool loggedIn = false;
        game.login.Login([&loggedIn](bool ok) { loggedIn = ok; });
        EXPECT_TRUE(loggedIn);
        game.manager->SetUserID(game.login.UserId());
        return game;
    }

    // The game's own sign-up (or login), as the login scene will make it: a success opens the server session.
    bool SignUp(Game& game, const std::string& nickname, const std::string& deviceId = "device-A") {
        auto answer = Await(game.connector->SignUpReq(game.login.UserId(), nickname, "Test Phone", deviceId, "Linux",
                                                      game.login.Credential()));
        if (!answer || answer->code != Success)
            return false;
        game.token = answer->data ? answer->data->accessToken : std::string();
        game.storages->User().SetNickName(nickname);
        game.manager->SetServerLogined(true);
        return true;
    }
    bool LogIn(Game& game, const std::string& deviceId = "device-A") {
        auto answer = Await(
            game.connector->LoginReq(game.login.UserId(), "Test Phone", deviceId, "Linux", game.login.Credential()));
        if (!answer || answer->code != Success)
            return false;
        game.token = answer->data ? answer->data->accessToken : std::string();
        game.manager->SetServerLogined(true);
        return true;
    }

    // Another account through the same connector; the connector is left holding that account's token.
    Player SignUpPlayer(APIConnector& connector, const std::string& nickname) {
        Services::PlatformLogin login;
        login.Withdraw();
        login.Login({});
        Player player{login.UserId(), login.Credential(), nickname, {}};
        login.Withdraw();
        auto answer = Await(
            connector.SignUpReq(player.id, nickname, "Test Phone", "device-" + nickname, "Linux", player.credential));
        EXPECT_TRUE(answer && answer->code == Success) << nickname;
        player.token = answer && answer->data ? answer->data->accessToken : std::string();
        return player;
    }

    // Steps frames until `done`, sleeping a little between them so the server gets to answer; bounded.
    static bool Pump(const std::function<bool()>& done, int maxFrames = 5000) {
        return engine::Runtime::RunUntil(
            [&done] {
                if (done())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            maxFrames);
    }

    // Runs a request to its end and gives what it completed with.
    template <class T> static T Await(engine::Task<T> task) {
        std::optional<T> result;
        engine::RoutineScheduler::Spawn<T>(std::move(task), [&result](T value) { result = std::move(value); });
        const bool finished = Pump([&result] { return result.has_value(); });
        EXPECT_TRUE(finished) << "the request never completed";
        return finished ? std::move(*result) : T{};
    }

    static int CodeOf(const auto& answer) { return answer ? answer->code : -1; }

    static void Settle(const Game& game) {
        ASSERT_TRUE(Pump([&game] { return !game.Handler().IsUploading(); }));
    }
    static void SaveAndSettle(const Game& game) {
        game.manager->Save(false);
        Settle(game);
    }

    static std::optional<bool> Load(Game& game) {
        std::optional<bool> heard;
        game.manager->GetDataFromDB(game.login.UserId(), [&heard](bool ok) { heard = ok; });
        Pump([&heard] { return heard.has_value(); });
        return heard;
    }
    static std::optional<bool> LoadHost(Game& game, const std::string& hostId) {
        std::optional<bool> heard;
        game.manager->GetHostDataFromDB(hostId, [&heard](bool ok) { heard = ok; });
        Pump([&heard] { return heard.has_value(); });
        return heard;
    }

    // Every storage of the player as the game would upload it, by category name.
    static std::map<std::string, std::string> LocalDocuments(Game& game) {
        std::map<std::string, std::string> documents;
        const auto& registered = game.storages->RegisteredStorages();
        for (std::size_t i = 0; i < StorageContainer::Types.size(); ++i)
            documents[std::string(StorageContainer::Types[i].name)] = registered[i]->ToJson();
        return documents;
    }

    // ---- Another device, and a look at the server ----

    std::unique_ptr<httplib::Client> RawClient() const {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        client->set_connection_timeout(5, 0);
        client->set_read_timeout(10, 0);
        client->set_write_timeout(10, 0);
        return client;
    }
    static httplib::Headers Bearer(const std::string& token) {
        return token.empty() ? httplib::Headers{} : httplib::Headers{{"Authorization", "Bearer " + token}};
    }
    // The answer as JSON; {"code":-1} when none came, {"code":-2} when it was not a JSON object.
    static Json Parse(const httplib::Result& result) {
        if (!result)
            return Json{{"code", -1}};
        Json parsed = Json::parse(result->body, nullptr, false);
        return parsed.is_object() ? parsed : Json{{"code", -2}, {"body", result->body}};
    }
    Json RawPost(const std::string& path, const std::string& body, const std::string& token = {}) const {
        return Parse(RawClient()->Post("/api/v1" + path, Bearer(token), body, "application/json"));
    }
    Json RawGet(const std::string& path, const httplib::Params& params = {}, const std::string& token = {}) const {
        return Parse(RawClient()->Get("/api/v1" + path, params, Bearer(token)));
    }
    // A login from another device with the same platform account; its token, or empty.
    std::string RawLogin(const std::string& id, const std::string& credential, const std::string& deviceId) const {
        Json body{{"uuid", id},
                  {"deviceType", "Other Phone"},
                  {"deviceId", deviceId},
                  {"osType", "Linux"},
                  {"credential", credential}};
        Json answer = RawPost("/auth/login", body.dump());
        EXPECT_EQ(answer["code"], Success) << answer.dump();
        return answer.value("/data/accessToken"_json_pointer, std::string());
    }
    // The stored documents of every category for the token's account, as text, by category name.
    std::map<std::string, std::string> ServerDocuments(const std::string& token) const {
        std::string names;
        for (const auto& info : StorageContainer::Types)
            names += (names.empty() ? "" : ",") + std::string(APIConnector::StorageTypeName(info.storageType));
        Json answer = RawGet("/game/data/multiple/fetch", {{"categories", names}}, token);
        EXPECT_EQ(answer["code"], Success) << answer.dump();
        std::map<std::string, std::string> documents;
        if (answer.contains("data") && answer["data"].is_array())
            for (const Json& element : answer["data"])
                for (const auto& [name, document] : element.items())
                    documents[name] = document.dump();
        return documents;
    }

    std::filesystem::path folder;
    std::string dbPath;
    ServerProcess server{PETALTOWN_SERVER_EXE};
};
