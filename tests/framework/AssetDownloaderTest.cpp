/*
 * Downloads small bundles from a local host folder and checks the order of states, byte counts and
 * results that the downloader reports. SetUp publishes three bundles under a label each, plus one
 * entry that needs no bundle, and subscribes to the downloader's static events. Run starts a
 * download and advances frames until the end callback arrives. State changes, progress and the
 * callback go into one shared list, so their order relative to each other can be compared. Bundles
 * fetched by one run stay cached for the next run in the same test, which the retry tests depend
 * on.
 */
#include "vantor/Utility/AssetDownloader.h"
#include "engine/AssetTestBundles.h"
#include "engine/EngineTestFixture.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Vantor::Utility::AssetDownloader;
using State = AssetDownloader::State;

class AssetDownloaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The three texts differ in length and the returned info holds the packed size. Expected
        // byte counts are taken from that size, not from the length of the text.
        first = folder.AddBundle("first.bundle", {{"f.txt", std::string(30, 'f')}});
        second = folder.AddBundle("second.bundle", {{"s.txt", std::string(50, 's')}});
        third = folder.AddBundle("third.bundle", {{"t.txt", std::string(20, 't')}});
        folder.AddEntry("f", "Text", "first.bundle", "f.txt", {"first"});
        folder.AddEntry("s", "Text", "second.bundle", "s.txt", {"second"});
        folder.AddEntry("t", "Text", "third.bundle", "t.txt", {"third"});
        // The empty bundle name makes this an entry with nothing to fetch, so its label measures
        // zero.
        folder.AddEntry("local", "Text", "", "local.txt", {"builtin"});
        folder.Publish();
        // Sixteen bytes is less than the shortest text of 20, so a bundle arrives in several
        // pieces and progress can be seen in between.
        engine::Assets::SetDownloadChunkBytes(16);

        AssetDownloader::OnUpdateState.Subscribe(
            [this](State state) { events.push_back(std::string("state ") + AssetDownloader::StateName(state)); });
        AssetDownloader::OnUpdateDownload.Subscribe([this](int64_t downloaded, int64_t total) {
            events.push_back("bytes " + std::to_string(downloaded) + "/" + std::to_string(total));
            progress.push_back(downloaded);
            // Checked in each test through this subscription: a listener may divide by the total,
            // so no progress event may carry a total of zero.
            EXPECT_GT(total, 0);
        });
        downloader = engine::GameObject::Create("Downloader")->AddComponent<AssetDownloader>();
        // This step runs Start, which moves the downloader to Initialize. Clearing the list
        // afterwards keeps that event out of the sequences the tests compare.
        engine::Runtime::Step();
        events.clear();
    }

    // Runs a download to its end; the result given to the end callback (none when it never came).
    std::optional<bool> Run(std::vector<std::string> labels) {
        std::optional<bool> result;
        downloader->BeginDownload(std::move(labels), [&](bool ok) {
            events.push_back(ok ? "end true" : "end false");
            result = ok;
        });
        // The limit of 600 rounds turns a callback that doesn't come into an empty result, which
        // fails the caller's assertion instead of hanging. Each round advances both the frame and
        // the asset work.
        for (int i = 0; i < 600 && !result; ++i) {
            engine::Runtime::Step();
            engine::Assets::Update();
        }
        return result;
    }

    std::vector<std::string> Without(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) != 0)
                out.push_back(e);
        return out;
    }

    AssetTestBundles folder;
    engine::AssetBundleInfo first, second, third;
    AssetDownloader* downloader = nullptr;
    std::vector<std::string> events;
    std::vector<int64_t> progress;
};

TEST_F(AssetDownloaderTest, InitialisesWhenItStarts) {
    auto* fresh = engine::GameObject::Create("Other")->AddComponent<AssetDownloader>();
    // AddComponent alone changes no state; the move to Initialize waits for Start in the next
    // frame.
    EXPECT_EQ(fresh->state(), State::None);
    engine::Runtime::Step();
    EXPECT_EQ(fresh->state(), State::Initialize);
    EXPECT_TRUE(Logged("Vantor.Utility.AssetDownloader::SetState: state(Initialize)"));
}

TEST_F(AssetDownloaderTest, TwoLabelsDownloadInOrderWithRisingProgress) {
    const int64_t total = first.size + second.size;
    ASSERT_EQ(Run({"first", "second"}), true);

    const std::string firstDone = "bytes " + std::to_string(first.size) + "/" + std::to_string(total);
    const std::string allDone = "bytes " + std::to_string(total) + "/" + std::to_string(total);
    std::vector<std::string> expectedTail = {allDone, "state End", "end true"};
    // Besides demanding some progress events, this bound keeps the two ranges of three elements
    // below inside the list.
    ASSERT_GE(events.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
              (std::vector<std::string>{"state Begin", "state CheckDownloadList", "state Downloading"}));
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()), expectedTail);
    // Progress is counted over the whole run and not per label, so the end of the first bundle
    // appears as its size against the size of both.
    EXPECT_NE(std::find(events.begin(), events.end(), firstDone), events.end());
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i], progress[i - 1]);
    // Progress events during each label, not only the completions.
    EXPECT_GT(progress.size(), 4u);
    EXPECT_EQ(downloader->DownloadedSize(), total);
    EXPECT_EQ(downloader->TotalSize(), total);
    EXPECT_EQ(downloader->state(), State::End);
    EXPECT_TRUE(Logged("Vantor.Utility.AssetDownloader::Download: 다운로드 중. key(first), downloaded("));
    EXPECT_TRUE(Logged("Vantor.Utility.AssetDownloader::Download: 다운로드 완료. key(second), downloaded(" +
                       std::to_string(total) + "), total(" + std::to_string(total) + ")"));
}

// A run with nothing to fetch still passes through every state and ends with true. Comparing the
// whole list also proves that no progress event was sent.
TEST_F(AssetDownloaderTest, NothingToDownloadRunsStraightToTheEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
    };
    for (const auto& c : {Case{"empty label list", {}}, Case{"labels without bundles", {"builtin"}}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        progress.clear();
        ASSERT_EQ(Run(c.labels), true);
        EXPECT_EQ(events, (std::vector<std::string>{"state Begin", "state CheckDownloadList", "state Downloading",
                                                    "state End", "end true"}));
        EXPECT_EQ(downloader->TotalSize(), 0);
    }
}

TEST_F(AssetDownloaderTest, AFailedLabelStopsTheRunAndARetryFetchesOnlyWhatIsMissing) {
    // The host holds a different second bundle than the catalogue expects.
    const std::string goodSecond = engine::BundleArchive::Pack({{"s.txt", std::string(50, 's')}});
    // The replacement text has the same length and differs only in its letters, so the mismatch
    // lies in the content and not in the length of the text.
    AssetTestBundles::WriteText(folder.host / "second.bundle",
                                engine::BundleArchive::Pack({{"s.txt", std::string(50, 'x')}}));

    ASSERT_EQ(Run({"first", "second", "third"}), false);
    const int64_t total = first.size + second.size + third.size;
    EXPECT_EQ(Without("bytes").back(), "end false");
    // All bytes of the second bundle arrive and are counted before it is rejected, so progress
    // reaches first plus second although the run fails.
    EXPECT_NE(std::find(events.begin(), events.end(),
                        "bytes " + std::to_string(first.size + second.size) + "/" + std::to_string(total)),
              events.end());
    // There is no separate state for a failure: the downloader stays in Downloading and
    // IsDownloadFailed tells the difference.
    EXPECT_EQ(downloader->state(), State::Downloading);
    EXPECT_TRUE(downloader->IsDownloadFailed());
    EXPECT_TRUE(Logged("key(second) 의존성 다운로드 실패."));
    EXPECT_TRUE(engine::Assets::IsBundleCached("first.bundle"));
    EXPECT_FALSE(engine::Assets::IsBundleCached("third.bundle"));
    EXPECT_FALSE(Logged("key(third)"));

    // Mended host, second run: the first label measures 0 and is skipped.
    AssetTestBundles::WriteText(folder.host / "second.bundle", goodSecond);
    events.clear();
    progress.clear();
    logLines.clear();
    ASSERT_EQ(Run({"first", "second", "third"}), true);
    // The new total covers only what is still missing. The second bundle counts in full because
    // its rejected copy was not kept.
    EXPECT_EQ(downloader->TotalSize(), second.size + third.size);
    EXPECT_EQ(downloader->DownloadedSize(), second.size + third.size);
    EXPECT_FALSE(Logged("key(first)"));
    EXPECT_TRUE(engine::Assets::IsBundleCached("third.bundle"));
}

TEST_F(AssetDownloaderTest, ALabelThatCannotBeMeasuredFailsInItsTurnAndCanBeRetried) {
    // The failed measurement doesn't end the run at once. The first label is still downloaded, the
    // unknown one then fails when its turn comes, and the third is not started.
    ASSERT_EQ(Run({"first", "unknown-label", "third"}), false);
    EXPECT_EQ(downloader->state(), State::Downloading);
    EXPECT_TRUE(downloader->IsDownloadFailed());
    EXPECT_TRUE(Logged("Vantor.Utility.AssetDownloader::Download: key(unknown-label) 다운로드 크기 확인 실패."));
    EXPECT_TRUE(engine::Assets::IsBundleCached("first.bundle"));
    EXPECT_FALSE(engine::Assets::IsBundleCached("third.bundle"));
    EXPECT_EQ(Without("bytes").back(), "end false");

    // Only a label whose measurement failed, with nothing measured: no progress event with a zero total.
    events.clear();
    progress.clear();
    ASSERT_EQ(Run({"unknown-label"}), false);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(events.back(), "end false");
}

TEST_F(AssetDownloaderTest, ACachedLabelMeasuresZeroWithTheHostGone) {
    ASSERT_EQ(Run({"first", "second"}), true);
    std::filesystem::remove_all(folder.host);
    // Points at a folder that doesn't exist, so a run can only succeed by answering from the
    // cache.
    engine::Assets::SetHostDir((folder.root / "unreachable").string());
    events.clear();
    progress.clear();

    ASSERT_EQ(Run({"first", "second"}), true);
    EXPECT_EQ(events, (std::vector<std::string>{"state Begin", "state CheckDownloadList", "state Downloading",
                                                "state End", "end true"}));
}

TEST_F(AssetDownloaderTest, ASecondBeginWhileRunningIsRefused) {
    bool secondCalled = false;
    downloader->BeginDownload({"first"}, [](bool) {});
    ASSERT_TRUE(downloader->IsRunning());
    // A refused request is dropped, not queued: its callback isn't called and its bundle is still
    // absent after the first download has finished.
    downloader->BeginDownload({"second"}, [&](bool) { secondCalled = true; });
    EXPECT_TRUE(Logged("a download is still running"));
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return !downloader->IsRunning(); }, 600));
    EXPECT_FALSE(secondCalled);
    EXPECT_FALSE(engine::Assets::IsBundleCached("second.bundle"));
}

// The downloader must count as finished before it calls the end callback, otherwise the nested
// BeginDownload would be refused as still running.
TEST_F(AssetDownloaderTest, ARetryMayStartFromTheEndCallback) {
    AssetTestBundles::WriteText(folder.host / "first.bundle", "broken");
    int ends = 0;
    std::optional<bool> retried;
    downloader->BeginDownload({"first"}, [&](bool ok) {
        ++ends;
        // Inside a lambda this assertion leaves only the lambda. No retry would then start, and
        // the bounded wait below would report the failure.
        ASSERT_FALSE(ok);
        AssetTestBundles::WriteText(folder.host / "first.bundle",
                                    engine::BundleArchive::Pack({{"f.txt", std::string(30, 'f')}}));
        downloader->BeginDownload({"first"}, [&](bool again) { retried = again; });
    });
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return retried.has_value(); }, 600));
    // The retry reports to its own callback, so the first one is not called a second time.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(retried, true);
}

TEST_F(AssetDownloaderTest, CatalogueUpdateRoutineLogsWhatItFindsAndTakes) {
    // Works on a copy, so only the catalogue file on the host becomes newer while the one in use
    // keeps its version until the routine takes the update.
    engine::AssetCatalogue newer = folder.catalogue;
    newer.version = 9;
    AssetTestBundles::WriteText(folder.host / "catalogue.json", engine::Json::ToJson(newer));

    downloader->StartRoutine(downloader->UpdateCatalogsRoutine());
    // Waits for the line that closes the update step, which follows the check, so the new
    // catalogue is in place when its version is read.
    ASSERT_TRUE(engine::Runtime::RunUntil([&] { return Logged("updateHandle 종료."); }, 60));
    EXPECT_TRUE(Logged("Vantor.Utility.AssetDownloader::UpdateCatalogsRoutine: checkForUpdateHandle List - main"));
    EXPECT_TRUE(Logged("checkForUpdateHandle 종료. catalogsToUpdate.Count(1)"));
    EXPECT_EQ(engine::Assets::Catalogue().version, 9);
}

} // namespace
