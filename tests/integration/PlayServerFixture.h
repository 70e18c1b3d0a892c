#pragma once

#include "ServerProcess.h"
#include "ui/PlayUITestFixture.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"
#include "services/PlatformLogin.h"
#include "vantor/Network/APIConnector.h"
#include "vantor/UI/CommonUIManager.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The play scene with its real panels against the real petaltown-server over a fresh database in a temporary
// folder: the scene's player signs up on the server and the hub's panels talk to it through the game's connector.
class PlayServerTest : public PlayUITest {
protected:
    using Json = nlohmann::ordered_json;
    using APIConnector = Vantor::Network::APIConnector;

    struct Player {
        std::string id;
        std::string credential;
        std::string token;
    };

    void SetUp() override {
        PlayUITest::SetUp();
        std::signal(SIGPIPE, SIG_IGN);
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        char pattern[] = "/tmp/petaltown-play-server-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        dbPath = (folder / "server.db").string();
    }
    void TearDown() override {
        engine::Runtime::ResetAll();
        server.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        PlayUITest::TearDown();
    }

    // Starts the server, with a settings file of `settings` when given.
    void StartServer(const Json& settings = Json::object()) {
        std::vector<std::string> args;
        if (!settings.empty()) {
            const std::string path = (folder / "settings.json").string();
            std::ofstream(path) << settings.dump();
            args = {"--config", path};
        }
        ASSERT_TRUE(server.Start(dbPath, args)) << server.Error();
    }

    // Loads the play scene with its hub, then signs its player up on the server as `nickname` and gives the game the
    // session, as the login scene would have.
    void LoadSignedIn(const std::string& nickname) {
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
        CloseEverything();
        AppSettingContainer* settings = Data().Settings();
        settings->system.developOnly = true;
        settings->system.clientOnly = false;
        settings->system.developServerURL = server.BaseUrl();
        self = SignUpPlayer(nickname);
        ASSERT_FALSE(self.token.empty());
        APIConnector::Instance()->SetAccessToken(self.token);
        Data().SetServerLogined(true);
        Data().Storages()->User().SetNickName(nickname);
        logLines.clear();
    }

    // Another account on the server; the connector's own token is left as it was.
    Player SignUpPlayer(const std::string& nickname) {
        Services::PlatformLogin login;
        login.Withdraw();
        login.Login({});
        Player player{login.UserId(), login.Credential(), {}};
        login.Withdraw();
        auto answer = Await(APIConnector::Instance()->SignUpReq(player.id, nickname, "Test Phone", "device-" + nickname,
                                                                "Linux", player.credential));
        EXPECT_TRUE(answer && answer->code == 1) << nickname;
        player.token = answer && answer->data ? answer->data->accessToken : std::string();
        // A sign-up leaves the connector holding the new account's token: the scene's player keeps its own.
        if (!self.token.empty())
            APIConnector::Instance()->SetAccessToken(self.token);
        return player;
    }

    void CloseEverything() {
        CloseTheStartsPanels();
        ASSERT_EQ(Hub().NumberOpenPanels(), 0);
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
    template <class T> static T Await(engine::Task<T> task) {
        std::optional<T> result;
        engine::RoutineScheduler::Spawn<T>(std::move(task), [&result](T value) { result = std::move(value); });
        const bool finished = Pump([&result] { return result.has_value(); });
        EXPECT_TRUE(finished) << "the request never completed";
        return finished ? std::move(*result) : T{};
    }
    static bool Waiting() { return CommonUIManager::Instance()->IsWaiting(); }

    // The operator's "mail" command on the server's database; its exit status.
    int Operator(const std::vector<std::string>& args) {
        std::vector<std::string> words{"mail", "--db", dbPath};
        words.insert(words.end(), args.begin(), args.end());
        std::string errors;
        const int status =
            ServerProcess::RunOnce(PETALTOWN_SERVER_EXE, words, nullptr, std::chrono::milliseconds(10000), &errors);
        EXPECT_EQ(status, 0) << errors;
        return status;
    }

    Json RawGet(const std::string& path, const httplib::Params& params = {}, const std::string& token = {}) const {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        httplib::Headers headers;
        if (!token.empty())
            headers = {{"Authorization", "Bearer " + token}};
        const auto result = client.Get("/api/v1" + path, params, headers);
        if (!result)
            return Json{{"code", -1}};
        Json parsed = Json::parse(result->body, nullptr, false);
        return parsed.is_object() ? parsed : Json{{"code", -2}};
    }
    Json RawPost(const std::string& path, const Json& body, const std::string& token = {}) const {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        httplib::Headers headers;
        if (!token.empty())
            headers = {{"Authorization", "Bearer " + token}};
        const auto result = client.Post("/api/v1" + path, headers, body.dump(), "application/json");
        if (!result)
            return Json{{"code", -1}};
        Json parsed = Json::parse(result->body, nullptr, false);
        return parsed.is_object() ? parsed : Json{{"code", -2}};
    }

    std::filesystem::path folder;
    std::string dbPath;
    ServerProcess server{PETALTOWN_SERVER_EXE};
    Player self;
};
