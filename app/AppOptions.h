#pragma once

#include <string>
#include <vector>

// The command line of petaltown. Every option that takes a value takes it as `--opt VALUE` or `--opt=VALUE`; an
// unknown option, a missing value, a value given to a switch or a malformed number is refused with a message, so
// the game never starts on something the player did not mean.
class AppOptions {
public:
    // Frames a screenshot run takes when --frames is not given: enough for a scene to load and settle.
    static constexpr long long DefaultScreenshotFrames = 30;

    enum class Outcome {
        Run,  // start the game with the options read
        Help, // the usage was asked for: print it and stop
        Error // `error` says what is wrong: print it with the usage and stop with status 2
    };

    Outcome outcome = Outcome::Run;
    std::string error;

    // Stop after this many frames; -1 runs until stopped.
    long long maxFrames = -1;
    bool headless = false;
    std::string screenshot;
    std::string scene;
    // The game's server for this run: the platform login is switched on and the login goes there.
    std::string server;
    // The download scene comes first after the publisher's start-up.
    bool download = false;
    // A scripted player plays the play scene headless (developer builds only); implies --scene PlayScene.
    bool autoplay = false;
    // The whole log on the terminal, not only its warnings and errors.
    bool verbose = false;
    // Empty: the default folder.
    std::string dataDir;
    std::string contentDir;

    // `args` are the words after the program's name. `windowBuilt` tells whether this build has a window, which a
    // screenshot needs.
    static AppOptions Parse(const std::vector<std::string>& args, bool windowBuilt);

    static std::string Usage();
};
