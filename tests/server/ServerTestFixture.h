/*
 * Gives a test a live API server that listens on a second thread of the same process, so the test
 * can send real HTTP requests and also look into the server object. SetUp prepares the folder and
 * config and calls StartServer; TearDown stops the server and then deletes the folder. Requests go
 * through Post and Get, which prefix the path, add the bearer header and hand the result to Parse;
 * the sign-up, login, friend and upload helpers build on them. The config and database path
 * outlive a server, so a restart within a test sees changed settings and the stored data.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/ApiServer.h"
#include "server/Crypto.h"
#include "server/Database.h"
#include "server/ServerConfig.h"

// Runs the API server in-process on a free loopback port over a fresh database in a temporary folder, with a clock
// the test moves by hand, and talks to it through an HTTP client.
class ServerTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    // Login only returns a new token and leaves this one as it was, so a test that logs in again
    // must assign it.
    struct Player {
        std::string id;
        std::string nickname;
        std::string credential;
        std::string token;
    };

    static constexpr std::int64_t StartMs = 1767225600000; // 2026-01-01T00:00:00Z
    static constexpr std::int64_t DayMs = 24LL * 60 * 60 * 1000;

    void SetUp() override {
        // A refused body is not read, so a client still sending it meets a closed connection.
        std::signal(SIGPIPE, SIG_IGN);
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char pattern[] = "/tmp/petaltown-server-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        dbPath = (folder / "server.db").string();
        // Port 0 leaves the choice to the system; the number the client needs comes back from
        // Bind.
        config.port = 0;
        config.dbPath = dbPath;
        config.logRequests = false;
        config.credentialIterations = 1000;
        // Captures the fixture, so the server must be gone before the fixture is. nowMs is atomic
        // because server threads may read it while the test moves it.
        config.clock = [this] { return nowMs.load(); };
        std::string error;
        ASSERT_TRUE(config.LoadContent(PetalServer::ServerConfig::DefaultContentDir(), error)) << error;
        StartServer();
    }

    // Also runs when SetUp stopped at a failed assertion, so StopServer has to cope with parts
    // that were not made.
    void TearDown() override {
        StopServer();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The database is open before the server gets a reference to it, and the port is known before
    // the client is made.
    void StartServer() {
        std::string error;
        db = std::make_unique<PetalServer::Database>();
        ASSERT_TRUE(db->Open(dbPath, error)) << error;
        server = std::make_unique<PetalServer::ApiServer>(*db, config);
        port = server->Bind();
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server->Listen(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_connection_timeout(5, 0);
        client->set_read_timeout(10, 0);
        client->set_write_timeout(10, 0);
    }

    // Undoes StartServer in reverse: Stop lets Listen return, the join waits for that, and only
    // then do the server and the database it refers to go. Missing parts are skipped, so a second
    // call does no harm.
    void StopServer() {
        client.reset();
        if (server) {
            server->Stop();
        }
        if (listener.joinable()) {
            listener.join();
        }
        server.reset();
        db.reset();
    }

    void RestartServer() {
        StopServer();
        StartServer();
    }

    // A client of its own, for a thread that talks to the server beside the test's own client.
    std::unique_ptr<httplib::Client> OwnClient() const {
        auto own = std::make_unique<httplib::Client>("127.0.0.1", port);
        own->set_connection_timeout(5, 0);
        own->set_read_timeout(10, 0);
        return own;
    }

    static httplib::Headers Bearer(const std::string& token) {
        if (token.empty()) {
            return {};
        }
        return {{"Authorization", "Bearer " + token}};
    }

    // The answer's JSON, or {"code":-1} when no answer came.
    static Json Parse(const httplib::Result& result) {
        if (!result) {
            return Json{{"code", -1}};
        }
        // A refusal is told by the code in the body, so even a refused request is expected to have
        // HTTP status 200.
        EXPECT_EQ(result->status, 200);
        // With exceptions turned off, a bad body becomes a discarded value, which is no object and
        // so ends as code -2.
        Json parsed = Json::parse(result->body, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << result->body;
        return parsed.is_object() ? parsed : Json{{"code", -2}};
    }

    Json Post(const std::string& path, const std::string& body, const std::string& token = {}) {
        return Parse(client->Post(("/api/v1" + path).c_str(), Bearer(token), body, "application/json"));
    }
    // A bare string literal would fit both overloads equally well, so callers wrap raw texts in
    // std::string.
    Json Post(const std::string& path, const Json& body, const std::string& token = {}) {
        return Post(path, body.dump(), token);
    }
    Json Get(const std::string& path, const httplib::Params& params = {}, const std::string& token = {}) {
        return Parse(client->Get(("/api/v1" + path).c_str(), params, Bearer(token)));
    }

    // The answer body as it came, for checks of the exact key layout.
    std::string GetRaw(const std::string& path, const httplib::Params& params, const std::string& token) {
        auto result = client->Get(("/api/v1" + path).c_str(), params, Bearer(token));
        return result ? result->body : std::string();
    }

    static std::string NewCredential() { return PetalServer::Crypto::RandomHex(32); }

    static Json LoginBody(const Player& player) {
        return Json{{"uuid", player.id},
                    {"deviceType", "Test Phone"},
                    {"deviceId", "device-1"},
                    {"osType", "Linux"},
                    {"credential", player.credential}};
    }
    static Json SignUpBody(const Player& player) {
        return Json{{"uuid", player.id},      {"nickname", player.nickname}, {"deviceType", "Test Phone"},
                    {"deviceId", "device-1"}, {"osType", nullptr},           {"credential", player.credential}};
    }

    Player SignUp(const std::string& id, const std::string& nickname) {
        Player player{id, nickname, NewCredential(), {}};
        Json answer = Post("/auth/signup", SignUpBody(player));
        EXPECT_EQ(answer["code"], 1) << answer.dump();
        if (answer.contains("data") && answer["data"].contains("accessToken")) {
            player.token = answer["data"]["accessToken"].get<std::string>();
        }
        return player;
    }

    std::string Login(const Player& player) {
        Json answer = Post("/auth/login", LoginBody(player));
        EXPECT_EQ(answer["code"], 1) << answer.dump();
        return answer.value("/data/accessToken"_json_pointer, std::string());
    }

    void MakeFriends(const Player& a, const Player& b) {
        ASSERT_EQ(Post("/game/friend/request/send", Json{{"otherUUID", b.id}}, a.token)["code"], 1);
        ASSERT_EQ(Post("/game/friend/request/response", Json{{"otherUUID", a.id}, {"accept", true}}, b.token)["code"],
                  1);
    }

    // The two arrays run in parallel: data[i] is the document for type[i], sent as a text that
    // itself holds JSON. No revisions are named.
    Json Upload(const Player& player, const std::vector<std::pair<std::string, std::string>>& documents) {
        Json body{{"type", Json::array()}, {"data", Json::array()}};
        for (const auto& [category, text] : documents) {
            body["type"].push_back(category);
            body["data"].push_back(text);
        }
        return Post("/game/data/multiple/update", body, player.token);
    }

    std::filesystem::path folder;
    std::string dbPath;
    std::atomic<std::int64_t> nowMs{StartMs};
    PetalServer::ServerConfig config;
    std::unique_ptr<PetalServer::Database> db;
    std::unique_ptr<PetalServer::ApiServer> server;
    std::unique_ptr<httplib::Client> client;
    std::thread listener;
    int port = 0;
};
