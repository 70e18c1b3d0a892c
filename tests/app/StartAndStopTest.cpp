// petaltown and petaltown-server as running processes: one copy per save folder and per database, the stops that
// come before anything is created, the terminal and the log file, and how quickly a signal stops the game.
#if defined(PETALTOWN_APP_EXE) && defined(PETALTOWN_SERVER_EXE)

#include "AddressSanitized.h"
#include "ServerProcess.h"
#include "app/GameProcess.h"
#include "app/ProgramRun.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The end of the game's opening output. StartGame waits for it, so a test signals or competes with
// a copy that is already up.
constexpr const char* Started = "Stop with Ctrl+C.";

// A closing line break adds no entry: "a\nb\n" gives two lines and an empty text gives none, so
// the size is the number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A file that cannot be opened reads as an empty string, so the searches made in the result then
// fail instead of the read itself.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a folder of its own, removed afterwards. The tests name save folders and
// databases inside it and mostly leave it to the programs to create them.
class StartAndStopTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "petaltown-start-stop-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A copy of the game that runs until it is stopped.
    void StartGame(GameProcess& game, const fs::path& data) {
        // No --frames is given, so the copy goes on until a signal ends it. A failed assertion in
        // here ends this helper but not the test that called it.
        ASSERT_TRUE(game.Start(PETALTOWN_APP_EXE, {"--headless", "--data-dir", data.string()}));
        ASSERT_TRUE(game.WaitForOutput(Started)) << game.Out() << game.Err();
    }
    fs::path dir;
};

TEST_F(StartAndStopTest, ASecondCopyOnTheSameSaveFolderStopsBeforeReadingAndTheFirstPlaysOn) {
    const fs::path data = dir / "save";
    GameProcess first;
    StartGame(first, data);

    // The first copy is still running while this one is run to its end. The frame limit means that
    // a second copy which did start would finish soon with status 0 and fail the checks below,
    // instead of running until the time limit.
    const ProgramRun second =
        ProgramRun::Of(PETALTOWN_APP_EXE, {"--headless", "--frames", "3", "--data-dir", data.string()});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "") << "the second copy never started";
    const std::vector<std::string> said = Lines(second.err);
    // Exactly one line: the command line was correct, so no usage text may follow the message.
    ASSERT_EQ(said.size(), 1u) << second.err;
    EXPECT_NE(said[0].find("petaltown: the save folder " + data.string() + " is in use by another running copy"),
              std::string::npos)
        << said[0];
    // Pid() gives the child's number only until Wait reaps it, so this comparison has to come
    // before the first copy is stopped.
    EXPECT_NE(said[0].find("(process " + std::to_string(first.Pid()) + ")"), std::string::npos) << said[0];
    // A start moves the log of the run before it to petaltown.log.1, so this file would show that
    // the second copy had already touched the folder.
    EXPECT_FALSE(fs::exists(data / "petaltown.log.1")) << "the second copy left the first one's log alone";

    ASSERT_TRUE(first.Signal(SIGTERM));
    // Status 0 shows that the game handled the signal and ended normally; a process ended by the
    // signal itself would give -1.
    EXPECT_EQ(first.Wait(), 0) << first.Err();
    EXPECT_NE(first.Out().find("stopped after"), std::string::npos) << first.Out();

    // Once the first copy is gone the folder is free again.
    const ProgramRun after =
        ProgramRun::Of(PETALTOWN_APP_EXE, {"--headless", "--frames", "3", "--data-dir", data.string()});
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(StartAndStopTest, ACopyKilledOutrightLeavesTheSaveFolderFreeForTheNextStart) {
    const fs::path data = dir / "save";
    GameProcess killed;
    StartGame(killed, data);
    // SIGKILL cannot be caught, so the game gets no chance to release or tidy up anything itself.
    ASSERT_TRUE(killed.Signal(SIGKILL));
    // -1 is the expected answer for an end by signal. Waiting here also makes sure the process is
    // gone before the next copy asks for the folder.
    EXPECT_EQ(killed.Wait(), -1);
    EXPECT_TRUE(fs::exists(data / "preferences.lock")) << "the lock file stays; only its lock went with the process";

    const ProgramRun next =
        ProgramRun::Of(PETALTOWN_APP_EXE, {"--headless", "--frames", "3", "--data-dir", data.string()});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.out.find("stopped after 3 frames"), std::string::npos) << next.out;
}

TEST_F(StartAndStopTest, CtrlCAndTermStopTheGameAtOnceSavingWhatChanged) {
    struct Case {
        const char* name;
        int signal;
        // Drawn in memory under the offscreen driver: a run whose drawing piled up until the window closed, so the
        // stop took longer the longer it had played.
        bool offscreen;
    };
    for (const Case& c : {Case{"SIGINT, headless", SIGINT, false}, Case{"SIGTERM, headless", SIGTERM, false},
                          Case{"SIGINT, offscreen after a few seconds of play", SIGINT, true}}) {
        SCOPED_TRACE(c.name);
        const int signal = c.signal;
        // The offscreen case is tested first because it uses SIGINT too; by signal alone it would
        // share the folder "int" with the first case.
        const fs::path data = dir / (c.offscreen ? "offscreen" : signal == SIGINT ? "int" : "term");
        GameProcess game;
        // The child takes its environment from the test process when it is started, so the
        // variable is set only around Start and is removed at once to keep it from games started
        // later. --headless is left out, since this case needs the drawing.
        if (c.offscreen) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ASSERT_TRUE(game.Start(PETALTOWN_APP_EXE, {"--data-dir", data.string()}));
            ::unsetenv("SDL_VIDEODRIVER");
            ASSERT_TRUE(game.WaitForOutput(Started)) << game.Out() << game.Err();
            // Proves that the driver was really taken up; otherwise the case would time a
            // different kind of run.
            ASSERT_NE(game.Out().find("offscreen"), std::string::npos) << game.Out();
            // Nothing is read during the sleep; what the game prints meanwhile waits in the pipe
            // until Wait collects it.
            std::this_thread::sleep_for(std::chrono::seconds(15));
        } else {
            StartGame(game, data);
        }
        const auto sent = std::chrono::steady_clock::now();
        ASSERT_TRUE(game.Signal(signal));
        // The limit is far wider than the bound checked below, so a stop of, say, eight seconds is
        // reported with its real time and not as a child that had to be killed.
        const int status = game.Wait(std::chrono::milliseconds(30000));
        const auto took = std::chrono::steady_clock::now() - sent;
        EXPECT_EQ(status, 0) << game.Err();
        // The shipped game stops well within a second on a quiet machine; the bound leaves room for a machine busy
        // with the other tests while still catching the old stops of five seconds and more. Under the sanitizers
        // every frame and the teardown run several times slower.
        EXPECT_LE(took, std::chrono::seconds(AddressSanitized ? 10 : 3))
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        EXPECT_NE(game.Out().find("stopped after"), std::string::npos) << game.Out();
        EXPECT_TRUE(fs::is_regular_file(data / "preferences.db"));
    }
}

TEST_F(StartAndStopTest, AContentFolderTheGameCannotUseStopsBeforeAnythingIsCreated) {
    const fs::path content = PETALTOWN_CONTENT_DIR;
    const fs::path file = dir / "a-file";
    std::ofstream(file) << "not a folder";
    const fs::path empty = dir / "empty";
    fs::create_directories(empty);
    // This folder and the next are each given one of the two required files from the real content,
    // so each fails for the other file alone.
    const fs::path catalogueOnly = dir / "catalogue-only";
    fs::create_directories(catalogueOnly / "engine");
    fs::copy_file(content / "engine" / "catalogue.json", catalogueOnly / "engine" / "catalogue.json");
    const fs::path tablesOnly = dir / "tables-only";
    fs::create_directories(tablesOnly / "tables");
    fs::copy_file(content / "tables" / "TableContainer.json", tablesOnly / "tables" / "TableContainer.json");

    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // The empty folder lacks both files and is expected to name the catalogue, which fixes the
    // order of the two checks. The last row names a screenshot in a folder that does not exist, so
    // that is refused before the run and not when the picture is written.
    const std::vector<Case> cases = {
        {"content folder missing",
         {"--content-dir", (dir / "nowhere").string()},
         2,
         "the content folder " + (dir / "nowhere").string() + " does not exist"},
        {"content folder is a file", {"--content-dir", file.string()}, 2, file.string() + " is not a folder"},
        {"no catalogue", {"--content-dir", tablesOnly.string()}, 2, "has no engine/catalogue.json"},
        {"no tables", {"--content-dir", catalogueOnly.string()}, 2, "has no tables/TableContainer.json"},
        {"nothing in it", {"--content-dir", empty.string()}, 2, "has no engine/catalogue.json"},
        {"unknown scene", {"--scene", "Nowhere"}, 2, "there is no scene named Nowhere"},
        {"screenshot folder missing",
         {"--screenshot", (dir / "no-folder" / "shot.png").string()},
         2,
         "the folder " + (dir / "no-folder").string() + " for the screenshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two levels that do not exist yet: a start that made its save folder too early would have
        // to create "data" as well, which is what the last check of the loop looks for.
        const fs::path data = dir / "data" / "petaltown";
        std::vector<std::string> args = {"--frames", "3", "--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = ProgramRun::Of(PETALTOWN_APP_EXE, args);
        EXPECT_EQ(run.status, c.status);
        const std::vector<std::string> said = Lines(run.err);
        // These stops share status 2 with a mistyped option but print a single line, without the
        // usage text.
        ASSERT_EQ(said.size(), 1u) << run.err;
        // rfind with position 0 can match only at the very start, so this checks a prefix.
        EXPECT_EQ(said[0].rfind("petaltown: ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(dir / "data")) << "nothing was created";
    }
}

// A new player's start on a fresh folder, through the login into play and its first dialogue, says nothing on the
// terminal but its first line and the bounded run's last one: routine lines stay in the log file.
TEST_F(StartAndStopTest, AShippedStartIntoPlayPrintsOnlyItsFirstLine) {
    const fs::path data = dir / "save";
    // The run has to be long enough to get through the login into play. The log check at the end
    // confirms that it did; without it, a quiet terminal would say nothing about play.
    const ProgramRun run =
        ProgramRun::Of(PETALTOWN_APP_EXE, {"--headless", "--frames", "300", "--data-dir", data.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> said = Lines(run.out);
    // Two lines because the run is bounded: the opening line and the one that reports the stop.
    ASSERT_EQ(said.size(), 2u) << run.out;
    EXPECT_EQ(said[0].rfind("Petal Town: ", 0), 0u) << said[0];
    EXPECT_EQ(said[1], "petaltown: stopped after 300 frames.");
    const std::string log = ReadFile(data / "petaltown.log");
    // The main panel opens silently; the first dialogue plays only once play has begun.
    EXPECT_NE(log.find("[info] DialogueManager::PlayPhase: "), std::string::npos) << "the run reached play";
}

TEST_F(StartAndStopTest, TheTerminalShowsWarningsAndErrorsAndTheLogFileHoldsEverything) {
    const fs::path data = dir / "save";
    const std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", data.string()};
    const ProgramRun quiet = ProgramRun::Of(PETALTOWN_APP_EXE, args);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    // A run with nothing to warn about prints no lines here and passes; the test limits which
    // kinds of line may appear but does not ask for one.
    for (const std::string& line : Lines(quiet.err))
        EXPECT_TRUE(line.rfind("[warning] ", 0) == 0 || line.rfind("[error] ", 0) == 0) << line;
    // Read before the verbose run starts, because that run moves this file to petaltown.log.1 and
    // begins a new one.
    const std::string log = ReadFile(data / "petaltown.log");
    EXPECT_NE(log.find("[info] "), std::string::npos) << "the whole log is in the file";
    for (const std::string& line : Lines(quiet.err))
        EXPECT_NE(log.find(line), std::string::npos) << "the file holds what the terminal showed: " << line;
    EXPECT_FALSE(fs::exists(data / "petaltown.log.1"));

    // The same arguments, and so the same save folder, with one switch added; the check on the
    // kept log depends on that.
    std::vector<std::string> verboseArgs = args;
    verboseArgs.push_back("--verbose");
    const ProgramRun verbose = ProgramRun::Of(PETALTOWN_APP_EXE, verboseArgs);
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[info] "), std::string::npos) << "--verbose shows the whole log";
    // Compares the whole text, so the earlier log must be kept complete and unchanged.
    EXPECT_EQ(ReadFile(data / "petaltown.log.1"), log) << "the last run's log is kept beside the new one";
    EXPECT_NE(ReadFile(data / "petaltown.log").find("[info] "), std::string::npos);
}

TEST_F(StartAndStopTest, ASecondServerOnOneDatabaseAndAServerWithoutItsPortStopWithStatusOne) {
    const fs::path db = dir / "server.db";
    ServerProcess first(PETALTOWN_SERVER_EXE);
    ASSERT_TRUE(first.Start(db.string())) << first.Error();

    // Port 0 gives the second server a free port, so the database is the only thing the two can
    // clash over.
    const ProgramRun second = ProgramRun::Of(PETALTOWN_SERVER_EXE, {"--port", "0", "--db", db.string(), "--quiet"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("petaltown-server: the database " + db.string() + " is in use by another running server"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.out, "") << "it never listened";

    const fs::path other = dir / "other.db";
    // The reverse of the case above: a database of its own, but the port the first server is
    // listening on.
    const ProgramRun taken = ProgramRun::Of(
        PETALTOWN_SERVER_EXE, {"--port", std::to_string(first.Port()), "--db", other.string(), "--quiet"});
    EXPECT_EQ(taken.status, 1);
    EXPECT_NE(taken.err.find("cannot listen"), std::string::npos) << taken.err;
    // Neither the database nor its lock file may exist, so the port has to be claimed before
    // either is created.
    EXPECT_FALSE(fs::exists(other)) << "no database was made";
    EXPECT_FALSE(fs::exists(other.string() + ".lock"));
    // The first server must still be running and stop normally after both failed starts beside it.
    EXPECT_TRUE(first.Stop()) << first.Error();
}

} // namespace

#endif
