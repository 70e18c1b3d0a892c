#pragma once

#include <string>
#include <string_view>

// Builds the developer REST test scene: the "DataManager" object with the game's application data manager and its
// containers on the shipped content, the REST connector, and the "TestScene" object with the scene's settings.
class TestSceneBuilder {
public:
    static constexpr std::string_view SceneName = "TestScene";

    // Registers the scene (again: the new address replaces the old). `serverUrl` is the API root every request
    // goes to, e.g. "http://127.0.0.1:8080/api/v1"; the connector refuses it unless it is https or names this
    // machine. Returns the scene's build index.
    static int Register(std::string serverUrl);
};
