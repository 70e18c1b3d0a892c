// petaltown: starts the engine, opens the player's preferences store and runs the frame loop.
//
// The game's scenes are not built yet, so this runs one empty scene and says so; it never pretends to be the game.
// Options: --data-dir DIR, --content-dir DIR, --frames N (stop after N frames), --help.

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/time/Application.h"
#include "engine/time/Runtime.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::atomic<bool> g_stopRequested{false};

void OnSignal(int) { g_stopRequested = true; }

void PrintUsage() {
    std::puts("usage: petaltown [--data-dir DIR] [--content-dir DIR] [--frames N]\n"
              "  --data-dir DIR     where the player's data is kept (default $XDG_DATA_HOME/petaltown)\n"
              "  --content-dir DIR  the game's content folder\n"
              "  --frames N         stop after N frames (headless runs)");
}

} // namespace

int main(int argc, char** argv) {
    long long maxFrames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        }
        if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            maxFrames = std::strtoll(argv[++i], &end, 10);
            if (!end || *end != '\0' || maxFrames <= 0) {
                std::fprintf(stderr, "petaltown: --frames needs a positive whole number\n");
                return 2;
            }
        }
    }
    engine::Paths::ApplyCommandLine(argc, argv);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Random::InitState(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Localization::Initialize();
    // Without a store nothing the player does could be kept, so the game does not start on a memory-only store.
    const engine::PrefsOpenReport report = engine::PlayerPrefs::OpenDefault();
    if (!report.ok) {
        std::fprintf(stderr, "petaltown: the save file in %s could not be opened: %s\n", engine::Paths::DataDir().c_str(),
                     report.error.c_str());
        return 1;
    }
    if (report.recovered)
        std::fprintf(stderr, "petaltown: the save file could not be read and was kept aside as %s; a new one was started\n",
                     report.keptAsidePath.c_str());

    std::printf("%s: engine shell only. The game's scenes are not built yet, so an empty scene runs "
                "(data folder: %s). Stop with Ctrl+C.\n",
                engine::Localization::GetLocalizedString("UI", "App/Title").c_str(), engine::Paths::DataDir().c_str());
    std::fflush(stdout);

    engine::SceneManager::Register("Empty", [](engine::Scene&) { engine::GameObject::Create("Main"); });
    engine::SceneManager::LoadScene("Empty");
    engine::Runtime::AddHook(engine::Runtime::Hook::BeginFrame, [] {
        if (g_stopRequested)
            engine::Application::Quit();
    });

    uint64_t frames = engine::Runtime::RunRealTime(maxFrames);
    engine::PlayerPrefs::Close();
    std::printf("petaltown: stopped after %llu frames.\n", static_cast<unsigned long long>(frames));
    return 0;
}
