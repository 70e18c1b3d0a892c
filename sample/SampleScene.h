#pragma once

#include <string_view>

// The sample application's one scene: the data manager with its containers on a persistent object, and the scene
// main that walks the standard scene states.
class SampleScene {
public:
    static constexpr std::string_view Name = "Sample";

    // Registers the scene with the scene manager (once per process); returns its build index.
    static int Register();
};
