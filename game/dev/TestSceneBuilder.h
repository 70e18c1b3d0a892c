#pragma once

#include <string>
#include <string_view>

class TestScene;

namespace engine {
class RectTransform;
}

// Builds the developer REST test scene: the "DataManager" object with the game's application data manager and its
// containers on the shipped content, the REST connector, the "TestScene" object with the scene's settings, and its
// screen: a column of labelled buttons, one per handler (each object named after its handler), and below it a text
// area with the last lines logged.
class TestSceneBuilder {
public:
    static constexpr std::string_view SceneName = "TestScene";

    // Registers the scene (again: the new address replaces the old). `serverUrl` is the API root every request
    // goes to, e.g. "http://127.0.0.1:8080/api/v1"; the connector refuses it unless it is https or names this
    // machine. Returns the scene's build index.
    static int Register(std::string serverUrl);

private:
    static void BuildInterface(TestScene& scene, const std::string& serverUrl);
    // Stretches `rect` across its parent, inset by the margin, `top` below the top edge and `height` tall.
    static void PlaceBelowTop(engine::RectTransform& rect, float top, float height);
};
