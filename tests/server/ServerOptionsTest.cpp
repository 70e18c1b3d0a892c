/*
 * Checks how the server's command line and its settings file turn into a configuration, without
 * starting a server. Tables of cases cover accepted and refused input, and single checks then look
 * at the resulting fields. The lower-level splitting of arguments into options is tested by
 * itself, because a command that allows repeated options depends on their order.
 */
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using PetalServer::ServerConfig;
using PetalServer::ServerOptions;
using Outcome = ServerOptions::Outcome;

TEST(ServerOptionsTest, TheServersCommandLineInBothForms) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Outcome outcome;
        // A fragment looked for inside the error, so the wording around it may change.
        std::string mentions;
    };
    // Each option is accepted as "--name value" and as "--name=value". 70000 is refused because
    // ports end at 65535, and 8o80 because the whole value must be a number, not just its first
    // digit. A value may start with one dash, so -1 reaches the number check, but "--port" after
    // "--db" is taken as the next option and leaves --db without a value. Help is answered even
    // though required options are missing.
    const std::vector<Case> cases = {
        {"minimal", {"--port", "0", "--db", "x.db"}, Outcome::Ok, ""},
        {"minimal, joined", {"--port=0", "--db=x.db"}, Outcome::Ok, ""},
        {"everything",
         {"--port", "8080", "--db", "x.db", "--bind", "0.0.0.0", "--content", "c", "--config", "s.json", "--quiet"},
         Outcome::Ok,
         ""},
        {"everything, joined",
         {"--port=8080", "--db=x.db", "--bind=0.0.0.0", "--content=c", "--config=s.json", "--quiet"},
         Outcome::Ok,
         ""},
        {"help", {"--port", "0", "--help"}, Outcome::Help, ""},
        {"short help", {"-h"}, Outcome::Help, ""},
        {"no port", {"--db", "x.db"}, Outcome::Error, "--port is required"},
        {"no database", {"--port", "0"}, Outcome::Error, "--db is required"},
        {"port too big", {"--port", "70000", "--db", "x.db"}, Outcome::Error, "\"70000\""},
        {"port not a number", {"--port", "http", "--db", "x.db"}, Outcome::Error, "--port needs a whole number"},
        {"port joined, not a number", {"--port=8o80", "--db", "x.db"}, Outcome::Error, "\"8o80\""},
        {"port negative", {"--port", "-1", "--db", "x.db"}, Outcome::Error, "--port needs a whole number"},
        {"unknown option",
         {"--port", "0", "--db", "x.db", "--verbose", "1"},
         Outcome::Error,
         "unknown option --verbose"},
        {"unknown option, joined",
         {"--port", "0", "--db", "x.db", "--verbose=1"},
         Outcome::Error,
         "unknown option --verbose"},
        {"a stray word", {"serve", "--port", "0", "--db", "x.db"}, Outcome::Error, "unexpected argument \"serve\""},
        {"value missing at the end", {"--port", "0", "--db"}, Outcome::Error, "--db needs a value"},
        {"value missing before another option", {"--db", "--port", "0"}, Outcome::Error, "--db needs a value"},
        {"empty joined value", {"--port", "0", "--db="}, Outcome::Error, "--db needs a value"},
        {"a switch given a value",
         {"--port", "0", "--db", "x.db", "--quiet=yes"},
         Outcome::Error,
         "--quiet takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so that no value or error carries over from the case before.
        ServerConfig config;
        std::string error;
        EXPECT_EQ(ServerOptions::ParseServe(c.args, config, error), c.outcome) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }

    ServerConfig config;
    std::string error;
    ASSERT_EQ(ServerOptions::ParseServe({"--port=8080", "--db", "x.db", "--content=a=b", "--quiet"}, config, error),
              Outcome::Ok);
    EXPECT_EQ(config.port, 8080);
    EXPECT_EQ(config.dbPath, "x.db");
    EXPECT_EQ(config.contentDir, "a=b") << "only the first '=' ends the option's name";
    // Not given on the command line, so this is the default: only the same machine can connect.
    EXPECT_EQ(config.bindAddress, "127.0.0.1");
    // The --quiet switch is what turns this off.
    EXPECT_FALSE(config.logRequests);
}

TEST(ServerOptionsTest, RepeatedOptionsAreKeptInOrder) {
    // The flag beside each name says whether the option takes a value.
    constexpr ServerOptions::Known known[] = {{"--item", true}, {"--flag", false}};
    std::vector<ServerOptions::Option> options;
    std::string error;
    // Nothing is merged or overwritten: both --item entries stay, in the order given, and the
    // joined form is cut into the same name and value as the spaced one.
    ASSERT_EQ(ServerOptions::Split({"--item", "1:1:1", "--flag", "--item=2:2:2"}, known, options, error), Outcome::Ok);
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].value, "1:1:1");
    EXPECT_EQ(options[1].name, "--flag");
    EXPECT_EQ(options[2].name, "--item");
    EXPECT_EQ(options[2].value, "2:2:2");
}

// The settings file: every limit an operator may set is read from it, and a bad value names its key.
TEST(ServerOptionsTest, TheSettingsFileSetsTheLimitsAndNamesABadValue) {
    struct Case {
        const char* name;
        std::string json;
        bool ok;
        // Compared whole, unlike the fragments in the command line test, so a change of wording
        // must be made here too.
        std::string error;
    };
    // The good case sets one hour in milliseconds, 1 MiB and 2 MiB. The first bad one has the
    // right type but is too short, the second has the wrong type; both name the key at fault.
    const std::vector<Case> cases = {
        {"session idle time and account bound",
         R"({"sessionIdleMs": 3600000, "maxAccountDocumentBytes": 1048576, "maxAnswerBytes": 2097152})", true, ""},
        {"idle time too short", R"({"sessionIdleMs": 10})", false, "bad value for sessionIdleMs"},
        {"account bound not a number", R"({"maxAccountDocumentBytes": "big"})", false,
         "bad value for maxAccountDocumentBytes"},
    };
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "petaltown-server-settings-test.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases write to the same path; opening it drops the previous content, and the unnamed
        // stream is closed before the file is read.
        std::ofstream(path) << c.json;
        ServerConfig config;
        std::string error;
        EXPECT_EQ(config.LoadSettings(path.string(), error), c.ok);
        EXPECT_EQ(error, c.error);
        // These numbers belong to the one good case in the table. Another good case would need the
        // same three values or expectations of its own.
        if (c.ok) {
            EXPECT_EQ(config.sessionIdleMs, 3600000);
            EXPECT_EQ(config.maxAccountDocumentBytes, 1048576u);
            EXPECT_EQ(config.maxAnswerBytes, 2097152u);
        }
    }
    std::filesystem::remove(path);
}

} // namespace
