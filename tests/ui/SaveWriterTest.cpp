/*
 * Plays the game on saves written to disk and checks that the scene starts from them. Each case
 * edits a SaveWriter's records; PlayOn writes them to a directory of its own, opens the
 * preferences file there and only then loads the scene, so that loading finds the file. The test
 * body then compares the coins in the storages and the newspaper's log line with the case's
 * values.
 */
#include "ui/SaveWriter.h"
#include "ui/PlayUITestFixture.h"

#include "game/data/StorageContainer.h"
#include "game/tables/VisitorTable.h"

#include "engine/prefs/PlayerPrefs.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct SaveCase {
    const char* name;
    std::function<void(SaveWriter&)> change;
    std::int64_t coins;
    bool newspaperAtStart;
};

class SaveWriterTest : public PlayUITest, public ::testing::WithParamInterface<SaveCase> {
protected:
    // The file is closed before its directory is removed, and preferences go back to memory so
    // that later tests in this process do not start from this save.
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::UseMemory();
        std::filesystem::remove_all(_dataDir);
        PlayUITest::TearDown();
    }

    // Writes the save and plays on it as `petaltown --data-dir` would.
    void PlayOn(const SaveWriter& save) {
        // Process id and case name keep runs side by side apart: case Shipped in process 42 gets
        // petaltown-save-42-Shipped.
        _dataDir = std::filesystem::path(::testing::TempDir()) /
                   ("petaltown-save-" + std::to_string(::getpid()) + "-" + GetParam().name);
        std::filesystem::remove_all(_dataDir);
        ASSERT_TRUE(save.WriteTo(_dataDir));
        const engine::PrefsOpenReport report =
            engine::PlayerPrefs::Open((_dataDir / engine::PlayerPrefs::DefaultFileName).string());
        ASSERT_TRUE(report.ok) << report.error;
        LoadWithHub();
        ASSERT_TRUE(RunUntilPlaying());
    }

private:
    std::filesystem::path _dataDir;
};

TEST_P(SaveWriterTest, ThePlaySceneStartsFromTheWrittenRecords) {
    SaveWriter save;
    GetParam().change(save);
    PlayOn(save);
    EXPECT_EQ(Data().Storages()->Currency().GetAmount(Managed::CurrencyCode::Coin), GetParam().coins);
    // Checked both ways: where the case says false, the line must be missing from the log.
    EXPECT_EQ(Logged("PlayUIManager::OpenNewspaper: stackCount=1"), GetParam().newspaperAtStart);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveWriterTest,
                         ::testing::Values(SaveCase{"Shipped", [](SaveWriter&) {}, 1000, true},
                                           SaveCase{"EveryVisitorMetAndMoreCoins",
                                                    [](SaveWriter& save) {
                                                        // Every row of the visitor table goes into the save
                                                        // as already met, which is why this case expects no
                                                        // newspaper at the start.
                                                        VisitorTable visitors;
                                                        ASSERT_TRUE(visitors.LoadTable());
                                                        for (const auto& row : visitors.GetList())
                                                            save.records.visitor.visitors.emplace_back(row->id);
                                                        // The existing coin entry is overwritten, not added
                                                        // to, so the scene must show exactly 12345; other
                                                        // currencies keep their amounts.
                                                        for (auto& currency : save.records.currency.currencies)
                                                            if (currency.code == Managed::CurrencyCode::Coin)
                                                                currency.amount = 12345;
                                                    },
                                                    12345, false}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

} // namespace
