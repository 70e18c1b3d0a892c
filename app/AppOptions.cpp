/*
 * Turns the words after the program's name into an AppOptions value, or into a refusal or a
 * request for the usage. Parse walks the words once, looks each option up in kKnown, settles where
 * its value comes from and stores it through a switch. Rules that span several options are checked
 * after that loop, so the order of the words does not matter to them. Refuse builds the error
 * results, and nothing here prints or exits: the caller has to look at outcome before it uses the
 * other fields.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Names the option apart from its spelling, so two spellings can share one case, as --help and -h
// do.
enum class Name { DataDir, ContentDir, Frames, Headless, Screenshot, Scene, Server, Download, Autoplay, Verbose, Help };

// takesValue decides whether Parse looks for a value at all: a switch given one with = is refused,
// and a word after a switch is read as an argument of its own.
struct Known {
    std::string_view option;
    Name name;
    bool takesValue;
};

// A new option needs a row here, a case in the switch of Parse and a line in Usage; the three are
// kept in step by hand.
constexpr Known kKnown[] = {
    {"--data-dir", Name::DataDir, true},
    {"--content-dir", Name::ContentDir, true},
    {"--frames", Name::Frames, true},
    {"--headless", Name::Headless, false},
    {"--screenshot", Name::Screenshot, true},
    {"--scene", Name::Scene, true},
    {"--server", Name::Server, true},
    {"--download", Name::Download, false},
    {"--autoplay", Name::Autoplay, false},
    {"--verbose", Name::Verbose, false},
    {"--help", Name::Help, false},
    {"-h", Name::Help, false},
};

// Matches the whole spelling, so a shortened form such as --head finds nothing. The pointer leads
// into the static table and stays valid; null means an unknown option.
const Known* Find(std::string_view option) {
    for (const Known& known : kKnown)
        if (known.option == option)
            return &known;
    return nullptr;
}

// A whole number above zero that fits; anything else (signs, spaces, fractions, overflow) is refused.
std::optional<long long> PositiveWholeNumber(std::string_view text) {
    long long value = 0;
    // from_chars skips no spaces and takes no plus sign, but it does read a minus, so "-5" parses
    // and falls to the test for values above zero. "12x" stops at the x, which the comparison of
    // end with the end of the text catches.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

// Starts from fresh defaults, so whatever was read before the mistake is dropped and not handed on
// half filled.
AppOptions Refuse(std::string error) {
    AppOptions refused;
    refused.outcome = AppOptions::Outcome::Error;
    refused.error = std::move(error);
    return refused;
}

} // namespace

// The first mistake ends the reading. An option given twice is no mistake: the later value wins,
// so --frames 5 --frames 9 gives 9.
AppOptions AppOptions::Parse(const std::vector<std::string>& args, bool windowBuilt) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        const std::size_t equals = word.find('=');
        // Only words with two dashes are split, and at the first =, so --scene=a=b gives the value
        // a=b. A word such as -h=1 stays whole and is refused as unknown.
        const bool joined = word.rfind("--", 0) == 0 && equals != std::string_view::npos;
        const std::string_view option = joined ? word.substr(0, equals) : word;
        const Known* known = Find(option);
        if (known == nullptr) {
            // The leading dash only picks the message: a mistyped option is named as such, while a
            // stray word gets the hint about how options start.
            if (option.rfind("-", 0) == 0)
                return Refuse("unknown option " + std::string(option));
            return Refuse("unexpected argument \"" + std::string(word) + "\" (options start with --)");
        }
        std::string value;
        if (!known->takesValue) {
            if (joined)
                return Refuse(std::string(option) + " takes no value");
        } else if (joined) {
            value = std::string(word.substr(equals + 1));
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // A following option is never taken as the value: `--data-dir --headless` lacks its folder.
            value = args[++i];
        }
        // Catches three cases at once: no word left, a following option in the value's place, and
        // an empty value such as --data-dir= with nothing behind it.
        if (known->takesValue && value.empty())
            return Refuse(std::string(option) + " needs a value");

        switch (known->name) {
        case Name::Help:
            // Returns at once, so later words go unread: --help --bogus shows the usage, while
            // --bogus --help is an error.
            options.outcome = Outcome::Help;
            return options;
        case Name::DataDir:
            options.dataDir = value;
            break;
        case Name::ContentDir:
            options.contentDir = value;
            break;
        case Name::Frames:
            if (const std::optional<long long> frames = PositiveWholeNumber(value))
                options.maxFrames = *frames;
            else
                return Refuse("--frames needs a whole number above 0, not \"" + value + "\"");
            break;
        case Name::Headless:
            options.headless = true;
            break;
        case Name::Screenshot:
            options.screenshot = value;
            break;
        case Name::Scene:
            options.scene = value;
            break;
        case Name::Server:
            options.server = value;
            break;
        case Name::Download:
            options.download = true;
            break;
        case Name::Autoplay:
            options.autoplay = true;
            break;
        case Name::Verbose:
            options.verbose = true;
            break;
        }
    }
    // Runs before the screenshot rules so that --autoplay with --screenshot gets the message about
    // autoplay. Headless is switched on only after that test; the later rule would otherwise blame
    // a --headless that was not given.
    if (options.autoplay) {
        if (options.scene.empty())
            options.scene = "PlayScene";
        else if (options.scene != "PlayScene")
            return Refuse("--autoplay plays the scene PlayScene, not " + options.scene);
        if (!options.screenshot.empty() || options.download)
            return Refuse("--autoplay runs alone: it takes no --screenshot or --download");
        options.headless = true;
    }
    if (!options.screenshot.empty()) {
        if (options.headless)
            return Refuse("--screenshot needs the window; it cannot be taken with --headless");
        if (!windowBuilt)
            return Refuse("this build has no window, so --screenshot cannot be taken");
        // A given --frames is above zero by now, so only the default of -1 gets here. Without a
        // limit the run would have no last frame to write.
        if (options.maxFrames <= 0)
            options.maxFrames = DefaultScreenshotFrames;
    }
    return options;
}

// The screenshot default of 30 is typed into the text and has to follow DefaultScreenshotFrames.
// The text ends with a newline, so callers print it as it is.
std::string AppOptions::Usage() {
    return "usage: petaltown [--data-dir DIR] [--content-dir DIR] [--frames N] [--headless]\n"
           "                 [--screenshot FILE] [--scene NAME] [--server URL] [--download] [--autoplay]\n"
           "                 [--verbose]\n"
           "  every option with a value also takes the form --option=VALUE (the only form for a value that\n"
           "  starts with --)\n"
           "  --data-dir DIR     where the player's data is kept (default $XDG_DATA_HOME/petaltown)\n"
           "  --content-dir DIR  the game's content folder\n"
           "  --frames N         stop after N frames (a whole number above 0)\n"
           "  --headless         run without a window (also chosen when no display is available)\n"
           "  --screenshot FILE  write the last of the frames (default 30) as a PNG; works without a display\n"
           "  --scene NAME       the scene to start with (default: the publisher's start-up, then the\n"
           "                     login scene, then PlayScene)\n"
           "  --server URL       the game's server for this run, e.g. http://127.0.0.1:8080/api/v1: the\n"
           "                     platform login is switched on and the login goes there (TestScene uses it too)\n"
           "  --download         download the asset labels first (the download scene before play)\n"
           "  --autoplay         developer builds: a scripted player plays PlayScene headless from a new\n"
           "                     player's start, on a store in memory, until every area is open, and prints\n"
           "                     when each tutorial step, the first sale and each area came, in game minutes\n"
           "  --verbose          the whole log on the terminal too (by default only warnings and errors;\n"
           "                     every line goes to petaltown.log in the data folder)\n"
           "  --help             this text\n"
           "\n"
           "how to play:\n"
           "  a click is a tap, a drag swipes between the areas, Escape is back (it closes the top panel\n"
           "  or asks whether to quit); Ctrl+C stops the game and keeps what changed\n"
           "  a new player starts in the flower shop with 1,000 coins: follow the tutorial line on the\n"
           "  main panel, which says what to buy, hire or tap next\n"
           "  the sample build's quick start (\"sampleBuild\": true in content/settings/SystemSettings.json,\n"
           "  with a fresh --data-dir) opens the flower workshop with a florist and many coins at once\n";
}
