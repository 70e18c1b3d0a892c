// petaltown: starts the engine, opens the player's preferences store and runs the frame loop, in a window or
// headless.
//
// The game starts as it ships: the publisher's start-up scene, then build scene 1 (the login scene, or the download
// scene with --download or when the download settings put it first), then the play scene. The first line names the
// scene and how it runs; an explicit --scene starts that scene instead, and the framework's sample scene (--scene
// Sample) says on its first line that it is the framework's sample and not the game. --server URL switches the
// platform login on for this run and logs in to that server. Without a display (and without --screenshot) the run is
// headless, also said on the first line. Options: --data-dir DIR, --content-dir DIR, --frames N, --headless,
// --screenshot FILE, --scene NAME, --server URL, --download, --verbose, --help.

#include "app/AppOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"
#include "game/data/settings/DownloadSettings.h"
#include "game/data/settings/SettingsAsset.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/scenes/RunObjects.h"
#include "game/scenes/download/DownloadSceneBuilder.h"
#include "game/scenes/login/LoginSceneBuilder.h"
#include "game/tables/AppDefines.h"
#include "sample/SampleScene.h"
#include "services/PublisherFirstScene.h"
#ifdef PETALTOWN_DEV_TOOLS
#include "game/dev/AutoPlayer.h"
#include "game/dev/TestSceneBuilder.h"
#endif

#ifdef PETALTOWN_HAS_WINDOW
#include "engine/sdl/Window.h"
#include "engine/sdl/WindowSession.h"
#endif

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::atomic<bool> g_stopRequested{false};

void OnSignal(int) {
    g_stopRequested = true;
}

// What the content folder lacks for the game to start, or empty when it has what is needed.
std::string ContentProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(dir, ec))
        return "the content folder " + dir + " does not exist (give the game's content with --content-dir DIR)";
    if (!fs::is_directory(dir, ec))
        return "the content folder " + dir + " is not a folder (give the game's content with --content-dir DIR)";
    struct Needed {
        const char* relative;
        const char* what;
    };
    static constexpr Needed needed[] = {
        {"engine/catalogue.json", "the asset catalogue"},
        {"tables/TableContainer.json", "the tables"},
    };
    for (const Needed& n : needed)
        if (!fs::is_regular_file(fs::path(dir) / n.relative, ec))
            return "the content folder " + dir + " has no " + n.relative + " (" + n.what +
                   "), so it is not the game's content";
    return {};
}

// The whole log of this run; the last run's is kept beside it.
void OpenLogFile() {
    const std::filesystem::path path = std::filesystem::path(engine::Paths::DataDir()) / "petaltown.log";
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        std::filesystem::rename(path, path.string() + ".1", ec);
    if (!engine::Log::OpenFile(path.string()))
        engine::Log::Warning("the log file " + path.string() + " cannot be written; the log goes to the terminal only");
}

} // namespace

int main(int argc, char** argv) {
#ifdef PETALTOWN_HAS_WINDOW
    constexpr bool windowBuilt = true;
#else
    constexpr bool windowBuilt = false;
#endif
    const AppOptions options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), windowBuilt);
    if (options.outcome == AppOptions::Outcome::Help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.outcome == AppOptions::Outcome::Error) {
        std::fprintf(stderr, "petaltown: %s\n%s", options.error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (!options.dataDir.empty())
        engine::Paths::SetDataDir(options.dataDir);
    if (!options.contentDir.empty())
        engine::Paths::SetContentDir(options.contentDir);
    // Nothing is created before these are known to be usable.
    if (const std::string missing = ContentProblem(engine::Paths::ContentDir()); !missing.empty()) {
        std::fprintf(stderr, "petaltown: %s\n", missing.c_str());
        return 2;
    }
    if (!options.screenshot.empty()) {
        const std::filesystem::path folder = std::filesystem::path(options.screenshot).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "petaltown: the folder %s for the screenshot %s does not exist\n",
                         folder.string().c_str(), options.screenshot.c_str());
            return 2;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (options.autoplay) {
#ifdef PETALTOWN_DEV_TOOLS
        // A new player's start on a store in memory: the player's own save is neither read nor touched.
        engine::Localization::Initialize();
        engine::PlayerPrefs::UseMemory();
        // The world's own log would bury the timeline.
        engine::Log::SetStderr(false);
        AutoPlayer::Options autoplay;
        autoplay.untilAllAreasOpen = true;
        autoplay.frameDelta = AutoPlayer::LongRunFrameDelta;
        autoplay.maxGameMinutes = 72.0 * 60.0;
        // Each step, the first sale and each area as it comes, so a long run shows how far it is.
        autoplay.onEvent = [](const std::string& line) {
            std::printf("  %s\n", line.c_str());
            std::fflush(stdout);
        };
        std::printf("petaltown: a scripted player plays %s headless from a new player's start, %.2f s a frame\n",
                    std::string(AppDefines::SCENE_PLAY).c_str(), static_cast<double>(autoplay.frameDelta));
        std::fflush(stdout);
        const auto began = std::chrono::steady_clock::now();
        const AutoPlayTimeline timeline = AutoPlayer(autoplay).Run();
        const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%s", timeline.Summary().c_str());
        std::optional<double> allOpen;
        if (timeline.areas.size() == 7)
            allOpen = timeline.areas.back().minutes;
        if (allOpen)
            std::printf("goal: all seven areas open within 48 h of game time: %.1f h, %s\n", *allOpen / 60.0,
                        *allOpen <= 48.0 * 60.0 ? "met" : "missed");
        else
            std::printf("goal: all seven areas open within 48 h of game time: %d of 7 open, missed\n",
                        static_cast<int>(timeline.areas.size()));
        std::printf("goal: the headless run within 2 min of wall time: %.1f s, %s\n", wallSeconds,
                    wallSeconds <= 120.0 ? "met" : "missed");
        std::fflush(stdout);
        // The world goes down here, in order, rather than with the program's static objects after main.
        engine::Runtime::Shutdown();
        engine::PlayerPrefs::Close();
        return timeline.failure.empty() ? 0 : 1;
#else
        std::fprintf(stderr, "petaltown: --autoplay is a developer tool, and this build has none "
                             "(build with -DPETALTOWN_DEV_TOOLS=ON)\n");
        return 2;
#endif
    }

    // The terminal gets warnings and errors; the whole log goes to petaltown.log once the data folder is held.
    engine::Log::SetStderrLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::Log::KeepUntilFileOpens();
    engine::Random::InitState(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Localization::Initialize();

    // The start order: the publisher's scene is build scene 0 and hands over to build scene 1.
    const bool downloadFirst = options.download || SettingsAsset::Load<DownloadSettings>().second.downloadFirst;
    Services::PublisherFirstScene::Register();
    if (downloadFirst) {
        DownloadSceneBuilder::Register(1);
        LoginSceneBuilder::Register(LoginSceneBuilder::Options{}, 2);
    } else {
        LoginSceneBuilder::Register(LoginSceneBuilder::Options{}, 1);
        DownloadSceneBuilder::Register(2);
    }
    PlaySceneBuilder::Options playOptions;
    playOptions.buildInterface = [] { PlayUIBuilder::Build(); };
    PlaySceneBuilder::Register(playOptions);
    SampleScene::Register();
    // For this run only: nothing is written to the content.
    RunObjects::SetServerForRun(options.server);
    std::string sceneNames = std::string(Services::PublisherFirstScene::SceneName) + ", " +
                             std::string(AppDefines::SCENE_LOGIN) + ", " + std::string(AppDefines::SCENE_DOWNLOAD) +
                             ", " + std::string(AppDefines::SCENE_PLAY) + ", " + std::string(SampleScene::Name);
#ifdef PETALTOWN_DEV_TOOLS
    // The developer test scene talks to the server it is given; without one its requests are refused. It is built
    // only when asked for, so other runs carry none of it.
    if (options.scene == "TestScene" || !options.server.empty())
        TestSceneBuilder::Register(options.server);
    sceneNames += ", TestScene";
#endif
    const std::string sceneName =
        options.scene.empty() ? std::string(Services::PublisherFirstScene::SceneName) : options.scene;
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        std::fprintf(stderr, "petaltown: there is no scene named %s (the scenes of this build: %s)\n",
                     sceneName.c_str(), sceneNames.c_str());
        return 2;
    }

    // Without a store nothing the player does could be kept, so the game does not start on a memory-only store.
    const engine::PrefsOpenReport report = engine::PlayerPrefs::OpenDefault();
    if (!report.ok) {
        if (report.inUse)
            std::fprintf(stderr,
                         "petaltown: %s. This copy stops and reads nothing, so that copy's progress is kept; close it "
                         "first, or choose another folder with --data-dir DIR.\n",
                         report.error.c_str());
        else if (report.accessProblem)
            std::fprintf(stderr,
                         "petaltown: %s. Nothing was changed; the game stops so that no progress is lost. Give this "
                         "user read and write access to it, or choose another folder with --data-dir DIR.\n",
                         report.error.c_str());
        else
            std::fprintf(stderr, "petaltown: the save file %s. The game stops.\n", report.error.c_str());
        return 1;
    }
    OpenLogFile();
    if (report.recovered)
        std::fprintf(stderr,
                     "petaltown: the save file %s was damaged and was kept aside as %s; a new one was started\n",
                     report.path.c_str(), report.keptAsidePath.c_str());

    // How this run shows itself, for the first line.
    std::string how = "headless (--headless)";
#ifdef PETALTOWN_HAS_WINDOW
    std::unique_ptr<engine::WindowSession> window;
    if (!options.headless) {
        const bool display = engine::Window::DisplayAvailable();
        if (!display && options.screenshot.empty()) {
            how = "headless, since no display is available";
        } else {
            if (!display)
                engine::Window::UseOffscreenDriver();
            engine::WindowSessionOptions sessionOptions;
            sessionOptions.screenshotPath = options.screenshot;
            sessionOptions.screenshotFrame = static_cast<uint64_t>(options.maxFrames > 0 ? options.maxFrames : 0);
            // A screenshot run makes no sound.
            sessionOptions.audio = options.screenshot.empty();
            sessionOptions.openUrls = display && options.screenshot.empty();
            window = std::make_unique<engine::WindowSession>();
            if (window->Start(sessionOptions)) {
                engine::Window& w = window->GetWindow();
                how = w.IsOffscreen() ? "offscreen (drawn in memory, " : "in a window (";
                how += std::to_string(w.Width()) + "x" + std::to_string(w.Height()) + ")";
            } else {
                window.reset();
                if (!options.screenshot.empty()) {
                    std::fprintf(stderr, "petaltown: the window could not be opened, so no screenshot is taken\n");
                    engine::PlayerPrefs::Close();
                    return 1;
                }
                how = "headless, since the window could not be opened";
            }
        }
    }
#else
    if (!options.headless)
        how = "headless, since this build has no window";
#endif

    const bool sample = sceneName == SampleScene::Name;
    if (sample)
        std::printf("%s: the framework's sample scene runs %s, not the game "
                    "(data folder: %s). Stop with Ctrl+C.\n",
                    engine::Localization::GetLocalizedString("UI", "App/Title").c_str(), how.c_str(),
                    engine::Paths::DataDir().c_str());
    else
        std::printf("%s: the scene %s runs %s (data folder: %s). Stop with Ctrl+C.\n",
                    engine::Localization::GetLocalizedString("UI", "App/Title").c_str(), sceneName.c_str(), how.c_str(),
                    engine::Paths::DataDir().c_str());
    std::fflush(stdout);

    engine::SceneManager::LoadScene(sceneName);
    engine::Runtime::AddHook(engine::Runtime::Hook::BeginFrame, [] {
        if (g_stopRequested)
            engine::Application::Quit();
    });

    uint64_t frames = engine::Runtime::RunRealTime(options.maxFrames);
    int status = 0;
#ifdef PETALTOWN_HAS_WINDOW
    if (window) {
        if (!options.screenshot.empty()) {
            if (window->ScreenshotWritten()) {
                std::printf("petaltown: screenshot written to %s\n", options.screenshot.c_str());
            } else {
                std::fprintf(stderr, "petaltown: the screenshot %s was not written\n", options.screenshot.c_str());
                status = 1;
            }
        }
        window->Stop();
    }
#endif
    engine::PlayerPrefs::Close();
    std::printf("petaltown: stopped after %llu frames.\n", static_cast<unsigned long long>(frames));
    return status;
}
