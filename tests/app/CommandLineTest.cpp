// petaltown and petaltown-server started as a player or an operator starts them: what each mistake on the command
// line and each state of the save folder gives, on which stream, with which exit status.
#if defined(PETALTOWN_APP_EXE) && defined(PETALTOWN_SERVER_EXE)

#include "ServerProcess.h"
#include "app/ProgramRun.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets a new folder of its own and removes it afterwards, so save folders and databases
// are not shared between tests, even when they run side by side.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "petaltown-command-line-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string it is given, so it needs a
        // writable buffer, and the pattern holds the real path only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code, a removal that fails is ignored instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(CommandLineTest, AMistakeOnTheGamesCommandLineStopsWithTheUsageOnStandardError) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"unknown option", {"--bogus"}, "unknown option --bogus"},
        {"value missing", {"--headless", "--data-dir"}, "--data-dir needs a value"},
        {"not a number, joined", {"--frames=five"}, "--frames needs a whole number above 0"},
        {"a switch given a value", {"--headless=1"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = ProgramRun::Of(PETALTOWN_APP_EXE, c.args);
        // Status 2 stands for a refused command line; a save folder that cannot be used gives 1 in
        // a later test.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("petaltown: " + c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: petaltown"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing started";
    }
    // Help that was asked for is a result and not a mistake: it goes to standard output with
    // status 0, and standard error stays empty.
    const ProgramRun help = ProgramRun::Of(PETALTOWN_APP_EXE, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: petaltown"), std::string::npos);
    EXPECT_NE(help.out.find("how to play:"), std::string::npos) << "the help says how to play";
    EXPECT_EQ(help.err, "");
}

TEST_F(CommandLineTest, TheGameRunsForTheFramesAskedInEitherForm) {
    // The data folder has to stay the last argument in both lists, because the checks below find
    // it through args.back().
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames=3", "--data-dir=" + (dir / "joined").string()},
          std::vector<std::string>{"--headless", "--frames", "3", "--data-dir", (dir / "separate").string()}}) {
        SCOPED_TRACE(args[1]);
        const ProgramRun run = ProgramRun::Of(PETALTOWN_APP_EXE, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("stopped after 3 frames"), std::string::npos) << run.out;
        // Cutting at the first '/' gives the bare path in both forms: "--data-dir=/tmp/x/joined"
        // and "/tmp/x/joined" both become "/tmp/x/joined". This relies on the temporary folder
        // having an absolute path.
        EXPECT_NE(run.out.find(args.back().substr(args.back().find('/'))), std::string::npos)
            << "the first line names the data folder";
        EXPECT_TRUE(fs::is_regular_file(fs::path(args.back().substr(args.back().find('/'))) / "preferences.db"));
    }
}

TEST_F(CommandLineTest, ASaveFolderThatCannotBeUsedStopsTheGameAndSaysWhy) {
    const fs::path file = dir / "petaltown";
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before the game starts.
    std::ofstream(file) << "a file where the folder should be";
    const ProgramRun run = ProgramRun::Of(PETALTOWN_APP_EXE, {"--headless", "--frames", "3", "--data-dir", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("petaltown: the data folder " + file.string() + " is not a folder"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Nothing was changed"), std::string::npos) << run.err;
    // Here npos is the wanted answer: the text must be absent.
    EXPECT_EQ(run.err.find("in memory"), std::string::npos) << "no promise the game does not keep";
    EXPECT_EQ(run.out.find("stopped after"), std::string::npos) << "the game never started";

    const fs::path damaged = dir / "damaged";
    fs::create_directory(damaged);
    // The folder itself is usable this time; only the preferences file holds 8192 bytes of
    // nonsense. The game is expected to put it aside, say so and still run with status 0.
    std::ofstream(damaged / "preferences.db") << std::string(8192, 'x');
    const ProgramRun recovered =
        ProgramRun::Of(PETALTOWN_APP_EXE, {"--headless", "--frames", "3", "--data-dir", damaged.string()});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    // The name is matched only up to "corrupt-", so the test leaves open what follows it.
    EXPECT_NE(recovered.err.find("was damaged and was kept aside as " + (damaged / "preferences.db.corrupt-").string()),
              std::string::npos)
        << recovered.err;
}

TEST_F(CommandLineTest, TheServerRefusesMistakesAndPrintsItsAddressThenItsApiRoot) {
    const std::string db = (dir / "server.db").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string says;
    };
    // The last two rows go through the mail command, whose messages carry its name after the
    // program's. Port 0 lets the system pick a free port, so no row depends on a fixed one.
    const std::vector<Case> cases = {
        {"unknown option", {"--port=0", "--db=" + db, "--bogus"}, "petaltown-server: unknown option --bogus"},
        {"port not a number", {"--port", "eighty", "--db", db}, "petaltown-server: --port needs a whole number"},
        {"value missing", {"--port", "0", "--db"}, "petaltown-server: --db needs a value"},
        {"operator: value missing", {"mail", "--db", db, "--to"}, "petaltown-server mail: --to needs a value"},
        {"operator: unknown option",
         {"mail", "--db=" + db, "--from=x"},
         "petaltown-server mail: unknown option --from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = ProgramRun::Of(PETALTOWN_SERVER_EXE, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: petaltown-server"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The rows all share this path, so one check after the loop covers them together.
    EXPECT_FALSE(fs::exists(db)) << "no database was made for a refused command line";
    for (const char* help : {"--help", "-h"}) {
        const ProgramRun run = ProgramRun::Of(PETALTOWN_SERVER_EXE, {help});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("usage: petaltown-server"), std::string::npos);
    }

    // The refused runs left no file behind, so this server starts on a database that does not
    // exist yet.
    ServerProcess server(PETALTOWN_SERVER_EXE);
    ASSERT_TRUE(server.Start(db)) << server.Error();
    EXPECT_GT(server.Port(), 0) << "the first line keeps its form";
    EXPECT_EQ(server.PrintedApiRoot(), server.BaseUrl());
    EXPECT_TRUE(server.Stop());
}

} // namespace

#endif
