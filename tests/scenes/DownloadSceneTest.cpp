/*
 * Plays the download scene from loading to its hand-over to the play scene, or to a question when
 * something fails. Bundles and a catalogue are published in a test folder that also holds the
 * download host, so a test can break or mend a bundle there. After Load picks the labels, RunUntil
 * steps frames and downloads together until a condition holds. Subscriptions record the texts the
 * panel shows and the totals announced; the cache, the log and the quit request supply the rest.
 * One confirm panel asks the questions, where closing with true accepts and with false declines.
 */
#include "engine/AssetTestBundles.h"
#include "engine/EngineTestFixture.h"

#include "game/data/AppDataManager.h"
#include "game/data/settings/AppSettingContainer.h"
#include "game/scenes/download/DownloadManager.h"
#include "game/scenes/download/DownloadSceneBuilder.h"
#include "game/scenes/download/DownloadSceneMain.h"
#include "game/scenes/download/ui/DownloadUIManager.h"
#include "game/scenes/download/ui/UIDownloadPanel.h"
#include "game/tables/AppDefines.h"
#include "game/tables/TableContainer.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vantor::Utility::AssetDownloader;

class DownloadSceneTest : public EngineTest {
protected:
    static constexpr int kMaxFrames = 1200;

    void SetUp() override {
        EngineTest::SetUp();
        // Read before the test bundles are made, since they bring a content folder of their own;
        // the shipped entries are linked into that one, apart from the engine and bundles folders.
        const std::filesystem::path shipped = engine::Paths::ContentDir();
        folder = std::make_unique<AssetTestBundles>();
        // The game's own content beside the test's catalogue and download host.
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "engine" && entry.path().filename() != "bundles")
                std::filesystem::create_directory_symlink(entry.path(), folder->content / entry.path().filename());
        first = folder->AddBundle("first.bundle", {{"f.txt", std::string(120, 'f')}});
        second = folder->AddBundle("second.bundle", {{"s.txt", std::string(200, 's')}});
        folder->AddEntry("f", "Text", "first.bundle", "f.txt", {"first"});
        folder->AddEntry("s", "Text", "second.bundle", "s.txt", {"second"});
        folder->AddEntry("local", "Text", "", "local.txt", {"builtin"});
        folder->Publish();
        // Small pieces spread a bundle over several updates, so the gauge passes through values
        // between 0 % and 100 %.
        engine::Assets::SetDownloadChunkBytes(32);
        engine::PlayerPrefs::UseMemory();
        engine::Localization::Initialize();
        // A stub takes the play scene's place, so reaching it by name is the sign that the
        // download scene is done.
        engine::SceneManager::Register(std::string(AppDefines::SCENE_PLAY),
                                       [](engine::Scene&) { engine::GameObject::Create("PlaySceneMarker"); });
        // Heard once the panel listens (it does from its opening), so each reading comes after the panel's update.
        _opened = engine::Subscription(DownloadManager::OnUpdateState, [this](DownloadManager::State state) {
            if (state != DownloadManager::State::BeginLoading)
                return;
            // Held in members, so a repeated BeginLoading replaces the recorders instead of
            // doubling the readings.
            _progress = engine::Subscription(AssetDownloader::OnUpdateDownload, [this](int64_t, int64_t total) {
                if (UIDownloadPanel* panel = Panel())
                    gaugeTexts.push_back(panel->downloadProgress.Get()->uiText.Get()->text());
                totals.push_back(total);
            });
            _states = engine::Subscription(AssetDownloader::OnUpdateState, [this](AssetDownloader::State) {
                if (UIDownloadPanel* panel = Panel())
                    stateTexts.push_back(panel->txtState.Get()->text());
            });
        });
    }
    void TearDown() override {
        // The handlers hold `this` and the events are static, so the subscriptions go first; the
        // runtime is reset before the folder its assets come from is deleted.
        _opened = {};
        _progress = {};
        _states = {};
        engine::Runtime::ResetAll();
        folder.reset();
        EngineTest::TearDown();
    }

    void Load(std::vector<std::string> labels) {
        // The data is created but not initialised here: the scene's start does that, which leaves
        // a test time to spoil a table after Load and before the first frame.
        AppDataManager::CreateFromContent(
            [labels](AppSettingContainer& settings) { settings.download.downloadLabels = labels; });
        DownloadSceneBuilder::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppDefines::SCENE_DOWNLOAD));
    }
    bool RunUntil(const std::function<bool()>& done) {
        return engine::Runtime::RunUntil(
            [&done] {
                // Downloads move on before the condition is asked, so `done` sees the frame's new
                // state.
                engine::Assets::Update();
                return done();
            },
            kMaxFrames);
    }
    bool RunUntilPlayScene() {
        return RunUntil([] { return engine::SceneManager::ActiveScene().Name() == AppDefines::SCENE_PLAY; });
    }
    // Null while the scene's interface does not exist, so callers that may run before or after it
    // have to test the result.
    static UIDownloadPanel* Panel() {
        DownloadUIManager* ui = DownloadUIManager::Instance();
        return ui != nullptr ? ui->download.Get() : nullptr;
    }
    static Vantor::UI::UIConfirmPanel* Question() {
        DownloadUIManager* ui = DownloadUIManager::Instance();
        return ui != nullptr ? ui->confirm.Get() : nullptr;
    }
    bool RunUntilQuestionOpen() {
        // A panel still in motion does not count as open, so texts are read and answers given on a
        // settled one.
        return RunUntil([] { return Question() != nullptr && Question()->isActiveAndEnabled() && !Question()->IsOnMoving(); });
    }
    static std::string Text(const char* key) {
        return Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, key)
            .GetLocalizedString();
    }

    std::unique_ptr<AssetTestBundles> folder;
    engine::AssetBundleInfo first, second;
    std::vector<std::string> gaugeTexts;
    std::vector<std::string> stateTexts;
    std::vector<int64_t> totals;

private:
    engine::Subscription _opened;
    engine::Subscription _progress;
    engine::Subscription _states;
};

TEST(DownloadProgressTextTest, TheShareIsShownInWholePerCentRoundedDown) {
    struct Case {
        int64_t downloaded, total;
        const char* text;
    };
    // Rounding down keeps 100 % for a finished download: 199 of 200 is 99.5 and shows 99 %. A
    // total of zero or less gives 0 % instead of a division.
    const Case cases[] = {
        {0, 0, "0 %"}, {5, 0, "0 %"}, {5, -1, "0 %"}, {0, 200, "0 %"}, {1, 200, "0 %"},
        {199, 200, "99 %"}, {200, 200, "100 %"}, {1, 3, "33 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.downloaded) + " of " + std::to_string(c.total));
        EXPECT_EQ(UIDownloadPanel::ProgressText(c.downloaded, c.total), c.text);
    }
}

TEST_F(DownloadSceneTest, TheLabelsDownloadWithTheirSizesAndProgressThenPlayLoads) {
    Load({"first", "second"});
    ASSERT_TRUE(RunUntilPlayScene());
    // The sizes reported for the bundle files are summed, not the 120 and 200 bytes of text put in
    // them.
    const int64_t total = first.size + second.size;
    ASSERT_FALSE(totals.empty());
    for (int64_t seen : totals)
        EXPECT_EQ(seen, total) << "the total is the sum of the labels' sizes";
    ASSERT_GE(gaugeTexts.size(), 3u);
    EXPECT_EQ(gaugeTexts.back(), "100 %");
    EXPECT_TRUE(std::any_of(gaugeTexts.begin(), gaugeTexts.end(),
                            [](const std::string& text) { return text != "0 %" && text != "100 %"; }))
        << "progress in between";
    // The list must match as a whole: these four states, once each and in this order.
    EXPECT_EQ(stateTexts, (std::vector<std::string>{Text("Download/Ready"), Text("Download/CheckFiles"),
                                                    Text("Download/Downloading"), Text("Download/End")}));
    EXPECT_TRUE(engine::Assets::IsBundleCached("first.bundle"));
    EXPECT_TRUE(engine::Assets::IsBundleCached("second.bundle"));
    EXPECT_TRUE(Logged("UIDownloadPanel::UpdateDownloadProgress: downloaded=" + std::to_string(total) +
                       ", total=" + std::to_string(total)));
    EXPECT_TRUE(Logged("DownloadSceneMain::Ending_Enter"));
}

TEST_F(DownloadSceneTest, NothingToDownloadShowsNoProgressAndGoesStraightOn) {
    Load({"builtin"});
    ASSERT_TRUE(RunUntilPlayScene());
    EXPECT_TRUE(totals.empty());
    EXPECT_TRUE(Logged("UIDownloadPanel::UpdateDownloadProgress: downloaded=0, total=0"));
}

TEST_F(DownloadSceneTest, AFailedLabelAsksAndARetryFetchesOnlyWhatIsMissing) {
    const std::string goodSecond = engine::BundleArchive::Pack({{"s.txt", std::string(200, 's')}});
    // The text is as long as the right one but differs in content, so a check of the content, not
    // of the length, has to catch it.
    AssetTestBundles::WriteText(folder->host / "second.bundle",
                                engine::BundleArchive::Pack({{"s.txt", std::string(200, 'x')}}));
    Load({"first", "second"});
    ASSERT_TRUE(RunUntilQuestionOpen());
    EXPECT_EQ(DownloadManager::Instance()->GetState(), DownloadManager::State::FailDownloding);
    EXPECT_EQ(Question()->txtNotification.Get()->text(), Text("Download/Failed"));
    // What came down before the failure stays cached, which is why the retry's total is the second
    // bundle alone.
    EXPECT_TRUE(engine::Assets::IsBundleCached("first.bundle"));
    EXPECT_FALSE(engine::Assets::IsBundleCached("second.bundle"));

    // The host is mended; the retry measures again and brings only the second label.
    AssetTestBundles::WriteText(folder->host / "second.bundle", goodSecond);
    // Earlier readings are dropped so that the checks below see the retry alone.
    totals.clear();
    logLines.clear();
    Question()->Close(true);
    ASSERT_TRUE(RunUntilPlayScene());
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.back(), second.size);
    EXPECT_FALSE(Logged("key(first)"));
    EXPECT_TRUE(engine::Assets::IsBundleCached("second.bundle"));
}

TEST_F(DownloadSceneTest, DecliningTheRetryQuits) {
    AssetTestBundles::WriteText(folder->host / "first.bundle", "broken");
    Load({"first"});
    ASSERT_TRUE(RunUntilQuestionOpen());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Question()->Close(false);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_NE(engine::SceneManager::ActiveScene().Name(), AppDefines::SCENE_PLAY);
}

TEST_F(DownloadSceneTest, TheBackKeyDuringTheDownloadAsksWhetherToQuit) {
    // One byte per update keeps the scene in its Downloading state long enough for the back key to
    // act and the question to finish opening.
    engine::Assets::SetDownloadChunkBytes(1);
    Load({"first", "second"});
    ASSERT_TRUE(RunUntil([] { return DownloadManager::Instance() != nullptr &&
                                     DownloadManager::Instance()->GetState() == DownloadManager::State::Downloading; }));
    engine::InputSystem::InjectEscape();
    ASSERT_TRUE(RunUntilQuestionOpen());
    // The same panel serves failures, so its text shows that this is the question about quitting,
    // where true means quit and not retry.
    EXPECT_EQ(Question()->txtNotification.Get()->text(),
              AppDataManager::Instance()->Tables()->LocalData().AppShutdown());
    EXPECT_TRUE(Panel()->gameObject().activeSelf()) << "the download panel stays under the question";
    Question()->Close(true);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(DownloadSceneTest, AStartWhoseDataFailsShowsWhatFailedAndRetriesUntilItLoads) {
    Load({"builtin"});
    // A null row makes loading the data fail. It goes in after Load, which creates the tables, and
    // before a frame has run the scene's start.
    AppDataManager::Instance()->Tables()->Currency().list.push_back(nullptr);
    ASSERT_TRUE(RunUntilQuestionOpen());
    EXPECT_EQ(Question()->txtNotification.Get()->text(),
              Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::System,
                                                     "Message/StartFailed/GameData")
                  .GetLocalizedString(true));
    EXPECT_EQ(Question()->txtConfirm.Get()->text(), Text("Popup/Retry"));
    EXPECT_EQ(Question()->txtCancel.Get()->text(), Text("Popup/Quit"));
    EXPECT_TRUE(Logged("DownloadSceneMain::Start_Enter: the game's data could not be loaded"));
    EXPECT_FALSE(Panel()->gameObject().activeSelf()) << "nothing is downloaded";

    // A retry that fails again at once asks again.
    logLines.clear();
    Question()->Close(true);
    // The panel just answered may still look open, so waiting on it alone could return at once.
    // The log, cleared before the answer, proves a new opening.
    ASSERT_TRUE(RunUntil([this] { return Logged("DownloadUIManager::OpenConfirm: stackCount=1"); }));
    ASSERT_TRUE(RunUntilQuestionOpen());

    // Once the data loads, the retry goes on with the download.
    AppDataManager::Instance()->Tables()->Currency().list.pop_back();
    Question()->Close(true);
    ASSERT_TRUE(RunUntilPlayScene());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(DownloadSceneTest, DecliningTheRetryOfAFailedStartQuits) {
    Load({"builtin"});
    AppDataManager::Instance()->Tables()->Currency().list.push_back(nullptr);
    ASSERT_TRUE(RunUntilQuestionOpen());
    // Showing the question must not request the quit; the answer does.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    Question()->Close(false);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

} // namespace
