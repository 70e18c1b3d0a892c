// petaltown: starts the engine, opens the player's preferences store and runs the frame loop, in a window or
// headless.
//
// The play scene runs by default, and the first line names the scene and how it runs; the framework's sample scene
// (--scene SampleScene) says on its first line that it is the framework's sample and not the game. Without a display
// (and without --screenshot) the run is headless, also said on the first line. Options: --data-dir DIR, --content-dir
// DIR, --frames N, --headless, --screenshot FILE, --scene NAME, --help.

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/tables/AppDefines.h"
#include "sample/SampleScene.h"
#ifdef PETALTOWN_DEV_TOOLS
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
#include <memory>
#include <string>
#include <string_view>

namespace {

std::atomic<bool> g_stopRequested{false};

void OnSignal(int) {
    g_stopRequested = true;
}

// Frames a screenshot run takes when --frames is not given: enough for a scene to load and settle.
constexpr long long kDefaultScreenshotFrames = 30;

void PrintUsage() {
    std::puts("usage: petaltown [--data-dir DIR] [--content-dir DIR] [--frames N] [--headless]\n"
              "                 [--screenshot FILE] [--scene NAME] [--server URL]\n"
              "  --data-dir DIR     where the player's data is kept (default $XDG_DATA_HOME/petaltown)\n"
              "  --content-dir DIR  the game's content folder\n"
              "  --frames N         stop after N frames\n"
              "  --headless         run without a window (also chosen when no display is available)\n"
              "  --screenshot FILE  write the last of the frames (default 30) as a PNG; works without a display\n"
              "  --scene NAME       the scene to start with (default: PlayScene; also SampleScene)\n"
              "  --server URL       the REST server of the developer test scene (TestScene), e.g.\n"
              "                     http://127.0.0.1:8080/api/v1");
}

struct Options {
    long long maxFrames = -1;
    bool headless = false;
    std::string screenshot;
    std::string scene;
    std::string server;
};

// Reads the options; a bad one is reported and gives false.
bool ParseOptions(int argc, char** argv, Options& options, bool& helpShown) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](const char* name, std::string& out) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "petaltown: %s needs a value\n", name);
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            helpShown = true;
            return true;
        }
        if (arg == "--frames") {
            std::string text;
            if (!value("--frames", text))
                return false;
            char* end = nullptr;
            options.maxFrames = std::strtoll(text.c_str(), &end, 10);
            if (!end || *end != '\0' || options.maxFrames <= 0) {
                std::fprintf(stderr, "petaltown: --frames needs a positive whole number\n");
                return false;
            }
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--screenshot") {
            if (!value("--screenshot", options.screenshot))
                return false;
        } else if (arg == "--scene") {
            if (!value("--scene", options.scene))
                return false;
        } else if (arg == "--server") {
            if (!value("--server", options.server))
                return false;
        }
    }
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "petaltown: --screenshot needs the window; it cannot be taken with --headless\n");
        return false;
    }
#ifndef PETALTOWN_HAS_WINDOW
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "petaltown: this build has no window, so --screenshot cannot be taken\n");
        return false;
    }
#endif
    if (!options.screenshot.empty() && options.maxFrames <= 0)
        options.maxFrames = kDefaultScreenshotFrames;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    bool helpShown = false;
    if (!ParseOptions(argc, argv, options, helpShown))
        return 2;
    if (helpShown)
        return 0;
    engine::Paths::ApplyCommandLine(argc, argv);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Random::InitState(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Localization::Initialize();
    // Without a store nothing the player does could be kept, so the game does not start on a memory-only store.
    const engine::PrefsOpenReport report = engine::PlayerPrefs::OpenDefault();
    if (!report.ok) {
        std::fprintf(stderr, "petaltown: the save file in %s could not be opened: %s\n",
                     engine::Paths::DataDir().c_str(), report.error.c_str());
        return 1;
    }
    if (report.recovered)
        std::fprintf(stderr,
                     "petaltown: the save file could not be read and was kept aside as %s; a new one was started\n",
                     report.keptAsidePath.c_str());

    PlaySceneBuilder::Register();
    SampleScene::Register();
    std::string sceneNames = std::string(AppDefines::SCENE_PLAY) + ", " + std::string(SampleScene::Name);
#ifdef PETALTOWN_DEV_TOOLS
    // The developer test scene talks to the server it is given; without one its requests are refused. It is built
    // only when asked for, so other runs carry none of it.
    if (options.scene == "TestScene" || !options.server.empty())
        TestSceneBuilder::Register(options.server);
    sceneNames += ", TestScene";
#endif
    const std::string sceneName = options.scene.empty() ? std::string(AppDefines::SCENE_PLAY) : options.scene;
    if (!engine::SceneManager::IsRegistered(sceneName)) {
        std::fprintf(stderr, "petaltown: there is no scene named %s (the scenes of this build: %s)\n",
                     sceneName.c_str(), sceneNames.c_str());
        engine::PlayerPrefs::Close();
        return 2;
    }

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
