#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scenes are registered by name with a build index and a builder that fills a fresh scene with its objects. A load,
// by name or by index, replaces the active scene at the end of the frame; objects kept across loads live in the
// persistent scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers a scene at the next free build index (or the one given); returns its build index.
    static int Register(std::string name, Builder builder);
    static int Register(std::string name, int buildIndex, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::optional<int> BuildIndexOf(std::string_view name);
    static int SceneCountInBuildSettings();

    // Asks for a load at the end of the frame; false (with an error line) for an unknown scene.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static bool IsLoadPending();

    // Carries out a pending load (the frame loop calls it at the end of every frame).
    static void ProcessPendingLoad();

    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static std::vector<Scene*> LoadedScenes();

    // Raised after a scene has been built and its objects have run Awake and OnEnable.
    static Event<Scene&> OnSceneLoaded;

    // Destroys every scene, the persistent one included, and forgets the registrations (tests, shutdown).
    static void Reset(bool keepRegistrations = false);
};

} // namespace engine
