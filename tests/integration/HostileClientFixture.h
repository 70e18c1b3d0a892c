/*
 * Gives each test its own temporary folder and server process, and the helpers to talk to it. A
 * test calls Start with the settings it needs, then SignUp for an account, then Post and Get with
 * that account's token. Post and Get build a new client per call and turn a missing or non-JSON
 * answer into code -1, so a test can compare one number whatever happened. Start must come before
 * the first request, because the clients ask the server process for its port.
 */
#pragma once

#include "RawConnection.h"
#include "ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

// The started petaltown-server against clients that do not play by the rules: every test starts the real
// executable over a fresh database, with server settings of its own (short deadlines, small limits) where it needs
// them, and talks to it through a plain HTTP client and bare sockets.
class HostileClientTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    using Milliseconds = std::chrono::milliseconds;

    static constexpr int Success = 1;
    static constexpr int ParameterMissing = 5;
    static constexpr int Unauthorized = 6;
    static constexpr int DuplicatedSession = 12;

    // The token stays empty until SignUp fills it from the answer; tests also build a Player by
    // hand when the sign-up itself is under test.
    struct Player {
        std::string id;
        std::string credential;
        std::string token;
    };

    void SetUp() override {
        // Writing to a socket the server has already closed raises SIGPIPE, which by default ends
        // the whole test process; ignored, it becomes an ordinary failed send.
        std::signal(SIGPIPE, SIG_IGN);
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/petaltown-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        dbPath = (folder / "server.db").string();
    }

    void TearDown() override {
        // The server has its database in this folder, so it stops before the folder goes.
        server.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Starts the server with `settings` as its settings file (none when empty).
    void Start(const Json& settings = Json::object()) {
        std::vector<std::string> args;
        if (!settings.empty()) {
            const std::string path = (folder / "settings.json").string();
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before the server reads it.
            std::ofstream(path) << settings.dump();
            args = {"--config", path};
        }
        ASSERT_TRUE(server.Start(dbPath, args)) << server.Error();
    }

    std::unique_ptr<httplib::Client> Client() const {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        client->set_connection_timeout(5, 0);
        client->set_read_timeout(10, 0);
        client->set_write_timeout(10, 0);
        return client;
    }

    // An empty token gives no Authorization header at all, which is how the calls without a
    // session are made.
    static httplib::Headers Bearer(const std::string& token) {
        return token.empty() ? httplib::Headers{} : httplib::Headers{{"Authorization", "Bearer " + token}};
    }

    // The answer's JSON, or {"code":-1} when no answer came or it was not JSON.
    static Json Parse(const std::string& body) {
        // With the last argument false, a syntax error gives a discarded value instead of an
        // exception. That value is no object, and neither is an array or a bare number, so they
        // all end as code -1.
        Json parsed = Json::parse(body, nullptr, false);
        return parsed.is_object() ? parsed : Json{{"code", -1}, {"body", body.substr(0, 200)}};
    }
    Json Post(const std::string& path, const std::string& body, const std::string& token = {}) const {
        auto result = Client()->Post(("/api/v1" + path).c_str(), Bearer(token), body, "application/json");
        return result ? Parse(result->body) : Json{{"code", -1}};
    }
    Json Get(const std::string& path, const httplib::Params& params, const std::string& token = {}) const {
        auto result = Client()->Get(("/api/v1" + path).c_str(), params, Bearer(token));
        return result ? Parse(result->body) : Json{{"code", -1}};
    }

    static std::string RandomHex(std::size_t digits) {
        static std::mt19937_64 random{std::random_device{}()};
        static constexpr char hex[] = "0123456789abcdef";
        std::string out;
        for (std::size_t i = 0; i < digits; ++i)
            out += hex[random() % 16];
        return out;
    }

    static Json SignUpBody(const Player& player, const std::string& nickname) {
        return Json{{"uuid", player.id},      {"nickname", nickname}, {"deviceType", "Test Phone"},
                    {"deviceId", "device-1"}, {"osType", "Linux"},    {"credential", player.credential}};
    }
    static Json LoginBody(const std::string& id, const std::string& credential) {
        return Json{{"uuid", id},
                    {"deviceType", "Test Phone"},
                    {"deviceId", "device-1"},
                    {"osType", "Linux"},
                    {"credential", credential}};
    }

    // Signs up under a random id and a 64-digit credential. A refusal is recorded with EXPECT,
    // since ASSERT cannot be used in a function that returns a value; the token is then empty and
    // later calls go out without a header.
    Player SignUp(const std::string& nickname) {
        Player player{"player-" + RandomHex(12), RandomHex(64), {}};
        Json answer = Post("/auth/signup", SignUpBody(player, nickname).dump());
        EXPECT_EQ(answer["code"], Success) << answer.dump();
        player.token = answer.value("/data/accessToken"_json_pointer, std::string());
        return player;
    }

    // The raw request bytes of a POST with a fixed length.
    static std::string RawPost(const std::string& path, const std::string& body, const std::string& token = {}) {
        std::string request =
            "POST /api/v1" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        if (!token.empty())
            request += "Authorization: Bearer " + token + "\r\n";
        return request + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    std::filesystem::path folder;
    std::string dbPath;
    ServerProcess server{PETALTOWN_SERVER_EXE};
};
