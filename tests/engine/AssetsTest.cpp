/*
 * Runs asset loading end to end on real files: loads, shared holders, bundle downloads, the disk
 * cache and catalogue updates. A test fills the folder's catalogue, publishes it, starts an
 * operation and steps frames until it ends, then checks the status, the result and at times the
 * files left on disk. Assets is reached through static calls, so a request answers from whichever
 * catalogue was put in place last.
 */
#include "engine/assets/Assets.h"
#include "engine/AssetTestBundles.h"
#include "engine/EngineTestFixture.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetReference.h"
#include "engine/time/Runtime.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Assets;
using engine::AsyncStatus;

class AssetsTest : public EngineTest {
protected:
    void Frame() {
        engine::Runtime::Step();
        Assets::Update();
    }
    // Steps until the operation ends; false when it has not ended after `maxFrames`.
    bool RunUntilDone(const engine::AsyncOperation& operation, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !operation.IsDone(); ++i)
            Frame();
        return operation.IsDone();
    }

    AssetTestBundles folder;
};

TEST_F(AssetsTest, LoadAnswersOnALaterFrameWithTheFileOfTheEntry) {
    AssetTestBundles::WriteText(folder.content / "texts" / "hello.txt", "hello");
    folder.AddEntry("hello", "Text", "", "texts/hello.txt");
    folder.Publish();

    auto handle = Assets::LoadAssetAsync<std::string>("hello");
    EXPECT_TRUE(handle.IsValid());
    // Until a frame has run, the handle is valid but unfinished: its status is None and its result
    // null, so callers must not read through it yet.
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);

    // One frame is enough for a loose file, since there is no bundle to fetch.
    Frame();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncStatus::Succeeded);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(*handle.Result(), "hello");
}

TEST_F(AssetsTest, LoadFromABundleDownloadsAndUnpacksItFirst) {
    folder.AddBundle("words.bundle", {{"greeting/hi.txt", "hi there"}});
    folder.AddEntry("hi", "Text", "words.bundle", "greeting/hi.txt", {"words"});
    folder.Publish();
    // The text and its path alone are 8 + 15 = 23 bytes, so chunks of 8 bytes split the download
    // into at least three.
    Assets::SetDownloadChunkBytes(8);

    auto handle = Assets::LoadAssetAsync<std::string>("hi");
    ASSERT_TRUE(RunUntilDone(handle));
    EXPECT_EQ(handle.Status(), AsyncStatus::Succeeded) << handle.Error();
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(*handle.Result(), "hi there");
    EXPECT_TRUE(Assets::IsBundleCached("words.bundle"));
}

TEST_F(AssetsTest, LoadsThatCannotBeMetFailOnALaterFrameAndLeaveNothingInTheCache) {
    struct Case {
        const char* name;
        // Runs before the folder is published, so it can add entries, falsify the listing or take
        // files off the host.
        std::function<void(AssetTestBundles&)> arrange;
        const char* key;
        const char* errorFragment;
    };
    const std::vector<Case> cases = {
        {"missing key", [](AssetTestBundles&) {}, "nowhere", "no asset of key(nowhere)"},
        {"kind without a loader",
         [](AssetTestBundles& f) {
             AssetTestBundles::WriteText(f.content / "a.bin", "x");
             f.AddEntry("odd", "NoSuchKind", "", "a.bin");
         },
         "odd", "no loader for kind(NoSuchKind)"},
        {"bundle whose bytes do not match the hash",
         [](AssetTestBundles& f) {
             f.AddBundle("b.bundle", {{"t.txt", "good"}});
             // The listed size stays true, so the hash is the only thing left to refuse the
             // bundle.
             f.catalogue.bundles.back().sha256 = engine::Sha256::OfText("something else");
             f.AddEntry("t", "Text", "b.bundle", "t.txt");
         },
         "t", "does not match the catalogue's SHA-256"},
        {"bundle missing on the host",
         [](AssetTestBundles& f) {
             f.AddBundle("b.bundle", {{"t.txt", "good"}});
             std::filesystem::remove(f.host / "b.bundle");
             f.AddEntry("t", "Text", "b.bundle", "t.txt");
         },
         "t", "is not on the host"},
        {"bundle longer on the host than listed",
         [](AssetTestBundles& f) {
             f.AddBundle("b.bundle", {{"t.txt", "good"}});
             // Listed one byte short, so the host's file still has a byte left once the promised
             // size is reached.
             f.catalogue.bundles.back().size -= 1;
             f.AddEntry("t", "Text", "b.bundle", "t.txt");
         },
         "t", "larger than the catalogue's"},
        {"bundle shorter on the host than listed",
         [](AssetTestBundles& f) {
             f.AddBundle("b.bundle", {{"t.txt", "good"}});
             // Listed five bytes too long, so the host's file ends before the promised size is
             // reached.
             f.catalogue.bundles.back().size += 5;
             f.AddEntry("t", "Text", "b.bundle", "t.txt");
         },
         "t", "smaller than the catalogue's"},
        {"file the loader cannot read", [](AssetTestBundles& f) { f.AddEntry("gone", "Text", "", "missing.txt"); },
         "gone", "cannot read key(gone)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case means an empty cache each time. It takes over the process's
        // paths, and its destructor hands them back to the fixture's folder at the end of the
        // pass.
        AssetTestBundles caseFolder;
        caseFolder.catalogue = {};
        c.arrange(caseFolder);
        caseFolder.Publish();
        Assets::SetDownloadChunkBytes(4);

        auto handle = Assets::LoadAssetAsync<std::string>(c.key);
        // Even a key the catalogue lacks is answered on a later frame and not within the call, so
        // callers have one way to learn of failure.
        EXPECT_FALSE(handle.IsDone());
        ASSERT_TRUE(RunUntilDone(handle));
        EXPECT_EQ(handle.Status(), AsyncStatus::Failed);
        EXPECT_EQ(handle.Result(), nullptr);
        EXPECT_NE(handle.Error().find(c.errorFragment), std::string::npos) << handle.Error();
        // A refused bundle must not stay where a later load would look for a cached one.
        EXPECT_FALSE(std::filesystem::exists(caseFolder.CachedBundle("b.bundle")));
        std::error_code ec;
        // is_empty returns false and sets ec when the folder does not exist. No folder also means
        // no partial file, so an error passes too.
        EXPECT_TRUE(std::filesystem::is_empty(engine::AssetCache::PartialDir(), ec) || ec);
    }
}

// Searches and loads answer from the catalogue in use, after each way it is replaced: a key searched for before a
// change must not be answered from the catalogue before it.
TEST_F(AssetsTest, SearchesAndLoadsAnswerFromTheCatalogueInUseAfterEveryChange) {
    AssetTestBundles::WriteText(folder.content / "a.txt", "first");
    AssetTestBundles::WriteText(folder.content / "b.txt", "second");
    AssetTestBundles::WriteText(folder.content / "c.txt", "third");
    folder.AddEntry("a", "Text", "", "a.txt");
    folder.Publish();
    // Turns any failure into "(none)", so one comparison covers both a refused load and a wrong
    // text. ASSERT macros cannot be used in it, as they need a function that returns void.
    const auto loaded = [this](const std::string& key) -> std::string {
        auto handle = Assets::LoadAssetAsync<std::string>(key);
        if (!RunUntilDone(handle) || handle.Status() != AsyncStatus::Succeeded || handle.Result() == nullptr)
            return "(none)";
        return *handle.Result();
    };
    ASSERT_NE(Assets::Find("a"), nullptr);
    // Searching for "b" and loading it before it exists gives Assets a miss that it must not
    // repeat once the entry is added.
    EXPECT_EQ(Assets::Find("b"), nullptr);
    EXPECT_EQ(loaded("b"), "(none)");

    engine::AssetEntry added;
    added.key = "b";
    added.kind = "Text";
    added.file = "b.txt";
    // This changes the catalogue in use but not folder.catalogue, so the Publish at the end of the
    // test brings back "a" alone.
    ASSERT_TRUE(Assets::AddEntry(added));
    ASSERT_NE(Assets::Find("b"), nullptr);
    EXPECT_EQ(Assets::Find("b")->file, "b.txt");
    EXPECT_EQ(loaded("b"), "second");
    EXPECT_EQ(loaded("a"), "first");

    // A replaced entry of the same key answers with its new file.
    added.file = "c.txt";
    ASSERT_TRUE(Assets::AddEntry(added));
    // The helper has not released its handle on the old text, yet the replaced entry must be read
    // from its new file.
    EXPECT_EQ(loaded("b"), "third");

    // Its one entry is a copy of added under the key "c". Its id and version equal those of the
    // published catalogue, so a direct load does not depend on a higher version.
    engine::AssetCatalogue other;
    other.id = "main";
    other.version = 1;
    other.entries.push_back(added);
    other.entries.back().key = "c";
    const auto otherPath = folder.root / "other.json";
    AssetTestBundles::WriteText(otherPath, engine::Json::ToJson(other));
    // LoadCatalogue replaces and does not merge, so both "a" and "b" are gone afterwards.
    ASSERT_TRUE(Assets::LoadCatalogue(otherPath.string()));
    EXPECT_EQ(Assets::Find("a"), nullptr);
    EXPECT_EQ(Assets::Find("b"), nullptr);
    EXPECT_EQ(loaded("a"), "(none)");
    EXPECT_EQ(loaded("c"), "third");

    folder.Publish();
    EXPECT_EQ(Assets::Find("c"), nullptr);
    EXPECT_EQ(loaded("a"), "first");
}

TEST_F(AssetsTest, AskingForAnotherTypeThanTheKindMakesFails) {
    AssetTestBundles::WriteText(folder.content / "t.txt", "text");
    folder.AddEntry("t", "Text", "", "t.txt");
    folder.Publish();

    // The Text loader makes a std::string. Asking for an int must end as a failed operation with a
    // null result, not as a pointer to the wrong type.
    auto handle = Assets::LoadAssetAsync<int>("t");
    ASSERT_TRUE(RunUntilDone(handle));
    EXPECT_EQ(handle.Status(), AsyncStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
}

TEST_F(AssetsTest, ReleaseWorksOnceForEveryCopyAndASecondIsLogged) {
    AssetTestBundles::WriteText(folder.content / "t.txt", "text");
    folder.AddEntry("t", "Text", "", "t.txt");
    folder.Publish();

    auto handle = Assets::LoadAssetAsync<std::string>("t");
    ASSERT_TRUE(RunUntilDone(handle));
    // Copies name the same operation and are not holders of their own, so one Release ends them
    // all.
    auto copy = handle;
    Assets::Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.Result(), nullptr);
    EXPECT_FALSE(Logged("released already"));

    Assets::Release(copy);
    EXPECT_TRUE(Logged("Assets::Release: the handle of key(t) was released already"));

    // A default-made handle has no operation and so no key to report, which is why it gets a
    // message of its own.
    engine::AssetHandle<std::string> empty;
    Assets::Release(empty);
    EXPECT_TRUE(Logged("the handle names no operation"));
}

TEST_F(AssetsTest, ASharedLoadCompletesForEveryHolderAndIsReleasedWithTheLast) {
    AssetTestBundles::WriteText(folder.content / "t.txt", "text");
    folder.AddEntry("t", "Text", "", "t.txt");
    folder.Publish();

    const engine::AssetReference reference("t");
    // The reference remembers the operation it starts, which is how TypedOperationHandle can hand
    // it out below.
    auto first = reference.LoadAssetAsync<std::string>();
    // A second user takes over the reference's running load instead of starting one.
    auto second = reference.TypedOperationHandle<std::string>();
    // The load counts as one holder and Hold adds the second. Each owes one Release: the count
    // goes from 2 to 1 with the asset still usable, and the last Release ends it.
    ASSERT_TRUE(Assets::Hold(second));
    EXPECT_EQ(Assets::HolderCount(first), 2);
    int completed = 0;
    first.Completed([&completed] { ++completed; });
    second.Completed([&completed] { ++completed; });
    ASSERT_TRUE(RunUntilDone(first));
    // The callbacks were added through different handles, and the one completion must run both.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(*second.Result(), "text");

    Assets::Release(first);
    EXPECT_TRUE(second.IsValid()) << "still held by the second user";
    EXPECT_EQ(*second.Result(), "text");
    Assets::Release(second);
    EXPECT_FALSE(second.IsValid());
    EXPECT_FALSE(Logged("released already"));
    EXPECT_FALSE(Assets::Hold(second)) << "a released load cannot be held again";
}

TEST_F(AssetsTest, LoadsOfAHeldKeyShareTheAssetAndAReleasedOneIsReadAgain) {
    AssetTestBundles::WriteText(folder.content / "t.txt", "text");
    folder.AddEntry("t", "Text", "", "t.txt");
    folder.Publish();

    auto first = Assets::LoadAssetAsync<std::string>("t");
    auto second = Assets::LoadAssetAsync<std::string>("t");
    ASSERT_TRUE(RunUntilDone(first));
    ASSERT_TRUE(RunUntilDone(second));
    // Compares pointers, so both loads must give the very same string object and not two equal
    // ones.
    EXPECT_EQ(first.Result(), second.Result());

    Assets::Release(first);
    // Both have to be released before the file changes; while one holder remains, a new load would
    // share the old text.
    Assets::Release(second);
    AssetTestBundles::WriteText(folder.content / "t.txt", "changed");
    auto third = Assets::LoadAssetAsync<std::string>("t");
    ASSERT_TRUE(RunUntilDone(third));
    EXPECT_EQ(*third.Result(), "changed");
}

TEST_F(AssetsTest, LabelDownloadReportsRisingByteProgressThenMeasuresZeroWithoutTheHost) {
    auto a = folder.AddBundle("a.bundle", {{"a.txt", std::string(40, 'a')}});
    auto b = folder.AddBundle("b.bundle", {{"b.txt", std::string(25, 'b')}});
    folder.AddEntry("a", "Text", "a.bundle", "a.txt", {"world"});
    folder.AddEntry("b", "Text", "b.bundle", "b.txt", {"world"});
    // Has no bundle, so it adds nothing to the label's byte count. Its file is not written, as
    // neither measuring nor downloading needs it.
    folder.AddEntry("local", "Text", "", "local.txt", {"world"});
    folder.Publish();
    // The contents alone are 40 + 25 = 65 bytes, so chunks of 16 bytes make at least five, enough
    // to watch the progress rise.
    Assets::SetDownloadChunkBytes(16);

    auto size = Assets::GetDownloadSizeAsync("world");
    EXPECT_FALSE(size.IsDone());
    ASSERT_TRUE(RunUntilDone(size));
    EXPECT_EQ(size.Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(size.Result(), a.size + b.size);

    auto download = Assets::DownloadDependenciesAsync("world");
    std::vector<int64_t> seen;
    // Steps by hand and not through RunUntilDone, to record the byte count after each frame. The
    // total must be right from the first frame on.
    for (int i = 0; i < 200 && !download.IsDone(); ++i) {
        Frame();
        seen.push_back(download.DownloadedBytes());
        EXPECT_EQ(download.TotalBytes(), a.size + b.size);
        EXPECT_LE(download.PercentComplete(), 1.0f);
    }
    ASSERT_TRUE(download.IsDone());
    EXPECT_EQ(download.Status(), AsyncStatus::Succeeded) << download.Error();
    EXPECT_EQ(download.DownloadedBytes(), a.size + b.size);
    ASSERT_GT(seen.size(), 2u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    // The first frame must not bring in everything, or the rising counts would prove nothing.
    EXPECT_LT(seen.front(), a.size + b.size);

    // Offline: the host is gone, yet the cached label needs nothing.
    std::filesystem::remove_all(folder.host);
    auto again = Assets::GetDownloadSizeAsync("world");
    ASSERT_TRUE(RunUntilDone(again));
    EXPECT_EQ(again.Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(again.Result(), 0);
    auto load = Assets::LoadAssetAsync<std::string>("b");
    ASSERT_TRUE(RunUntilDone(load));
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(*load.Result(), std::string(25, 'b'));
}

TEST_F(AssetsTest, ACachedBundleThatNoLongerMatchesCountsAsMissing) {
    auto a = folder.AddBundle("a.bundle", {{"a.txt", "alpha"}});
    folder.AddEntry("a", "Text", "a.bundle", "a.txt", {"world"});
    folder.Publish();
    auto download = Assets::DownloadDependenciesAsync("world");
    ASSERT_TRUE(RunUntilDone(download));
    ASSERT_TRUE(Assets::IsBundleCached("a.bundle"));
    // A bundle long on disk is hashed once and then trusted while its size and time stay; a copy written over it
    // (here of the very same size) is hashed again.
    std::filesystem::last_write_time(folder.CachedBundle("a.bundle"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
    ASSERT_TRUE(Assets::IsBundleCached("a.bundle"));
    ASSERT_TRUE(Assets::IsBundleCached("a.bundle"));

    // "alpha" and "omega" both have five letters, so the packed sizes are equal and the size alone
    // cannot give the change away.
    std::string tampered = engine::BundleArchive::Pack({{"a.txt", "omega"}});
    AssetTestBundles::WriteText(folder.CachedBundle("a.bundle"), tampered);
    EXPECT_FALSE(Assets::IsBundleCached("a.bundle"));
    auto size = Assets::GetDownloadSizeAsync("world");
    ASSERT_TRUE(RunUntilDone(size));
    EXPECT_EQ(size.Result(), a.size);

    // The load fetches the good copy again rather than use the tampered one.
    auto load = Assets::LoadAssetAsync<std::string>("a");
    ASSERT_TRUE(RunUntilDone(load));
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(*load.Result(), "alpha");
}

TEST_F(AssetsTest, ALabelNoEntryCarriesFailsToMeasureAndToDownload) {
    // With no entries at all, the label matches nothing. That has to be a failure and not a size
    // of 0, which would read as already downloaded.
    folder.Publish();
    auto size = Assets::GetDownloadSizeAsync("nothing");
    auto download = Assets::DownloadDependenciesAsync("nothing");
    ASSERT_TRUE(RunUntilDone(size));
    ASSERT_TRUE(RunUntilDone(download));
    EXPECT_EQ(size.Status(), AsyncStatus::Failed);
    EXPECT_EQ(download.Status(), AsyncStatus::Failed);
}

TEST_F(AssetsTest, AFailedBundleKeepsTheOnesDoneBeforeIt) {
    folder.AddBundle("a.bundle", {{"a.txt", "alpha"}});
    folder.AddBundle("b.bundle", {{"b.txt", "beta"}});
    // Spoils "b.bundle", the one added last, so that "a.bundle" is complete before the failure.
    folder.catalogue.bundles.back().sha256 = engine::Sha256::OfText("not beta");
    folder.AddEntry("a", "Text", "a.bundle", "a.txt", {"world"});
    folder.AddEntry("b", "Text", "b.bundle", "b.txt", {"world"});
    folder.Publish();

    auto download = Assets::DownloadDependenciesAsync("world");
    ASSERT_TRUE(RunUntilDone(download));
    EXPECT_EQ(download.Status(), AsyncStatus::Failed);
    EXPECT_TRUE(Assets::IsBundleCached("a.bundle"));
    EXPECT_FALSE(std::filesystem::exists(folder.CachedBundle("b.bundle")));
}

TEST_F(AssetsTest, ClearingALabelsCacheMakesItMeasureItsSizeAgain) {
    auto a = folder.AddBundle("a.bundle", {{"a.txt", "alpha"}});
    folder.AddEntry("a", "Text", "a.bundle", "a.txt", {"world"});
    folder.Publish();
    // The operation passed here is a temporary, which lives until RunUntilDone has returned.
    ASSERT_TRUE(RunUntilDone(Assets::DownloadDependenciesAsync("world")));

    auto clear = Assets::ClearDependencyCacheAsync("world");
    ASSERT_TRUE(RunUntilDone(clear));
    EXPECT_EQ(clear.Status(), AsyncStatus::Succeeded);
    auto size = Assets::GetDownloadSizeAsync("world");
    ASSERT_TRUE(RunUntilDone(size));
    // The size is back from nothing to the full bundle, so the cleared copy no longer counts.
    EXPECT_EQ(size.Result(), a.size);
}

TEST_F(AssetsTest, ANewerHostCatalogueIsFoundTakenAndKeptForLaterRuns) {
    folder.AddEntry("old", "Text", "", "old.txt");
    folder.Publish();

    engine::AssetCatalogue newer = folder.catalogue;
    newer.version = 2;
    newer.entries.push_back(engine::AssetEntry{"fresh", "Text", "", "fresh.txt", {}, nullptr});
    // The newer catalogue goes to the host only; the shipped one on disk stays at version 1.
    AssetTestBundles::WriteText(folder.host / "catalogue.json", engine::Json::ToJson(newer));

    auto check = Assets::CheckForCatalogueUpdates();
    ASSERT_TRUE(RunUntilDone(check));
    EXPECT_EQ(check.Result(), std::vector<std::string>{"main"});
    // Checking only names the catalogues that have an update; the one in use stays until
    // UpdateCatalogues is called.
    EXPECT_EQ(Assets::Find("fresh"), nullptr);

    auto update = Assets::UpdateCatalogues(check.Result());
    ASSERT_TRUE(RunUntilDone(update));
    EXPECT_EQ(update.Status(), AsyncStatus::Succeeded);
    EXPECT_NE(Assets::Find("fresh"), nullptr);

    // Another run starts from the shipped catalogue and finds the update in the cache.
    engine::Runtime::ResetAll();
    ASSERT_TRUE(Assets::Initialize());
    EXPECT_EQ(Assets::Catalogue().version, 2);
    EXPECT_NE(Assets::Find("fresh"), nullptr);

    auto none = Assets::CheckForCatalogueUpdates();
    ASSERT_TRUE(RunUntilDone(none));
    // The host and the catalogue in use are both at version 2, so there is nothing newer to name.
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(AssetsTest, AHostCatalogueWithUnsafeEntriesIsNotTaken) {
    folder.Publish();
    engine::AssetCatalogue newer = folder.catalogue;
    // Version 5 is ahead of the published 1, so the version gives no ground for refusal and the
    // entry's climbing path must.
    newer.version = 5;
    newer.entries.push_back(engine::AssetEntry{"escape", "Text", "", "../../etc/passwd", {}, nullptr});
    AssetTestBundles::WriteText(folder.host / "catalogue.json", engine::Json::ToJson(newer));

    auto update = Assets::UpdateCatalogues({"main"});
    ASSERT_TRUE(RunUntilDone(update));
    EXPECT_EQ(update.Status(), AsyncStatus::Failed);
    // One bad entry refuses the whole catalogue, and the old one stays in use.
    EXPECT_EQ(Assets::Catalogue().version, 1);
    EXPECT_EQ(Assets::Find("escape"), nullptr);
}

TEST_F(AssetsTest, CompletionCallbacksRunOnceWhenTheOperationEnds) {
    AssetTestBundles::WriteText(folder.content / "t.txt", "text");
    folder.AddEntry("t", "Text", "", "t.txt");
    folder.Publish();

    int calls = 0;
    auto handle = Assets::LoadAssetAsync<std::string>("t");
    handle.Completed([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(RunUntilDone(handle));
    // One more frame after the end shows that a callback is not run again.
    Frame();
    EXPECT_EQ(calls, 1);
    // A callback added after the end runs at once within the call, so calls goes from 1 to 2 with
    // no further frame.
    handle.Completed([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

} // namespace
