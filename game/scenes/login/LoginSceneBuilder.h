#pragma once

#include <cstdint>

// Builds the scene "LoginScene": the objects kept for the whole run when they are not there yet, then the scene's
// own: its fader, music box, touch input (for the back key), interface, platform login and scene main.
class LoginSceneBuilder {
public:
    struct Options {
        // Authored: the login duration, in seconds, below which the final fade takes the elapsed time.
        std::int64_t minAuthLoginTime = 2;
    };

    // Registers the scene (again: the new options replace the old), at `buildIndex` when it is 0 or more, else at
    // the next free index. Returns its build index.
    static int Register(Options options, int buildIndex = -1);
    static int Register() { return Register(Options{}); }
};
