#include "scenes/FirstLoopFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The committed log of the scripted playthrough. Run the test with PETALTOWN_UPDATE_GOLDEN=1 in the environment to
// write the log of this run over it on purpose (then read the difference before committing it).
const std::string kGoldenFile = std::string(PETALTOWN_GOLDEN_DIR) + "/first_loop.log";

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
    return static_cast<bool>(out);
}

// The first difference, said as a person comparing the two files would.
std::string FirstDifference(const std::vector<std::string>& golden, const std::vector<std::string>& run) {
    for (std::size_t i = 0; i < golden.size() || i < run.size(); ++i) {
        const std::string expected = i < golden.size() ? golden[i] : "(the golden log ends)";
        const std::string actual = i < run.size() ? run[i] : "(the run's log ends)";
        if (expected != actual) {
            std::ostringstream text;
            text << "first difference at line " << i + 1 << " of " << kGoldenFile << "\n  golden: " << expected
                 << "\n  run:    " << actual;
            return text.str();
        }
    }
    return {};
}

// One scripted session of the first loop with a fixed seed, clock and frame length, on the sample build's start:
// the scene starts and the intro is read, a buyer is called and buys, the player taps the coins, the automatic save
// runs and the game is launched again over the save. Its log must match the committed one line for line.
TEST_F(FirstLoopTest, TheScriptedFirstLoopGivesTheGoldenLog) {
    ASSERT_NO_FATAL_FAILURE(StartPlay(true));
    ReadDialoguesAndCloseTheBonus();
    VisitorManager::Instance()->StopAutoCallCoroutine();
    RunLoggedFor(2.0);

    log.Note("two coins of an earlier sale are laid");
    LayEarlierCoins();
    log.Note("the player calls buyer 601001");
    ASSERT_TRUE(CallBuyerAndServe());

    DropItemObject* coin = DropItemManager::Instance()->GetClosestDropItem(DropItem::Kind::Payment, StandDropPoint());
    ASSERT_NE(coin, nullptr);
    log.Note("the player taps a coin at the stand");
    ASSERT_TRUE(TapAt(coin->Position()));
    RunUntilAutoSaved();

    ASSERT_NO_FATAL_FAILURE(Restart());
    RunLoggedFor(2.0);
    log.Note("end");

    const std::vector<std::string>& run = log.Lines();
    if (const char* update = std::getenv("PETALTOWN_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(WriteLines(kGoldenFile, run)) << kGoldenFile;
        GTEST_SKIP() << "wrote " << run.size() << " lines to " << kGoldenFile;
    }
    const std::vector<std::string> golden = ReadLines(kGoldenFile);
    ASSERT_FALSE(golden.empty()) << kGoldenFile << " is missing or empty";
    EXPECT_EQ(golden.size(), run.size());
    const std::string difference = FirstDifference(golden, run);
    EXPECT_TRUE(difference.empty()) << difference;
}

} // namespace
