/*
 * Calls AppOptions::Parse directly on argument lists and looks at the options it returns, without
 * starting the game. The second argument says whether the build has a window; it is true except in
 * the one case that needs a build without one. Accepted lists are judged by the outcome and the
 * option fields, refused ones by Outcome::Error and a fragment of the error text. The parses share
 * no state here, so cases can be added or moved freely.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = AppOptions::Outcome;

TEST(AppOptionsTest, BothFormsOfEveryOptionAreRead) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    // Both rows spell the same six settings, so one set of expectations below serves them; a
    // setting added to one row has to be added to the other. The space in "/tmp/a b" checks that a
    // value is taken whole and not split at blanks.
    const std::vector<Case> cases = {
        {"separate values",
         {"--data-dir", "/tmp/a b", "--content-dir", "c", "--frames", "5", "--scene", "TestScene", "--server",
          "http://127.0.0.1:1/api/v1", "--screenshot", "s.png"}},
        {"joined values",
         {"--data-dir=/tmp/a b", "--content-dir=c", "--frames=5", "--scene=TestScene",
          "--server=http://127.0.0.1:1/api/v1", "--screenshot=s.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppOptions options = AppOptions::Parse(c.args, true);
        // The assertion leaves the test on a refused list, so the field checks below run only on
        // options that were accepted.
        ASSERT_EQ(options.outcome, Outcome::Run) << options.error;
        EXPECT_EQ(options.dataDir, "/tmp/a b");
        EXPECT_EQ(options.contentDir, "c");
        EXPECT_EQ(options.maxFrames, 5);
        EXPECT_EQ(options.scene, "TestScene");
        EXPECT_EQ(options.server, "http://127.0.0.1:1/api/v1");
        EXPECT_EQ(options.screenshot, "s.png");
        EXPECT_FALSE(options.headless);
    }
    // The download switch takes no value.
    EXPECT_TRUE(AppOptions::Parse({"--download"}, true).download);
    EXPECT_FALSE(AppOptions::Parse({}, true).download);
    // A switch with a joined value is an error even when the value reads like a yes; it does not
    // count as the plain switch.
    EXPECT_EQ(AppOptions::Parse({"--download=1"}, true).outcome, Outcome::Error);
    EXPECT_TRUE(AppOptions::Parse({"--verbose"}, true).verbose);
    EXPECT_FALSE(AppOptions::Parse({}, true).verbose);
    EXPECT_EQ(AppOptions::Parse({"--verbose=1"}, true).outcome, Outcome::Error);
    // A value may itself hold '=' (a query in an address); only the first one ends the option's name.
    EXPECT_EQ(AppOptions::Parse({"--server=http://h/api?a=b"}, true).server, "http://h/api?a=b");
}

TEST(AppOptionsTest, DefaultsAndTheScreenshotsFrameCount) {
    const AppOptions none = AppOptions::Parse({}, true);
    EXPECT_EQ(none.outcome, Outcome::Run);
    // -1 cannot clash with a count that was asked for, because --frames accepts only whole numbers
    // above 0.
    EXPECT_EQ(none.maxFrames, -1) << "runs until stopped";
    EXPECT_TRUE(none.dataDir.empty());
    // A screenshot without --frames brings its own frame count, so that run ends by itself. An
    // explicit count wins over it, as the 3 on the next line shows.
    EXPECT_EQ(AppOptions::Parse({"--screenshot", "s.png"}, true).maxFrames, AppOptions::DefaultScreenshotFrames);
    EXPECT_EQ(AppOptions::Parse({"--screenshot", "s.png", "--frames", "3"}, true).maxFrames, 3);
    EXPECT_TRUE(AppOptions::Parse({"--headless", "--frames", "2"}, true).headless);
    // Help outranks a mistake that comes after it: --bogus would give Outcome::Error by itself,
    // but here the outcome stays Help.
    for (const char* help : {"--help", "-h"})
        EXPECT_EQ(AppOptions::Parse({"--frames", "2", help, "--bogus"}, true).outcome, Outcome::Help) << help;
    // The scripted player plays the play scene headless, named or not.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--autoplay"}, std::vector<std::string>{"--scene", "PlayScene", "--autoplay"}}) {
        // Neither list holds --headless, so the headless flag checked below comes from --autoplay
        // itself, as does the scene for the first list.
        const AppOptions autoplay = AppOptions::Parse(args, true);
        EXPECT_EQ(autoplay.outcome, Outcome::Run);
        EXPECT_TRUE(autoplay.autoplay);
        EXPECT_EQ(autoplay.scene, "PlayScene");
        EXPECT_TRUE(autoplay.headless);
    }
}

TEST(AppOptionsTest, MistakesAreRefusedWithAMessageThatNamesThem) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string mentions;
        // True by default, so only the row about a build without a window has to give a fourth
        // value.
        bool windowBuilt = true;
    };
    // The --frames rows fix what counts as a number. "5x" starts with a digit and is still
    // refused, so the whole text has to be numeric. 99999999999999999999 is larger than the
    // biggest unsigned 64-bit value, 18446744073709551615, so a count that overflows must be
    // refused and not wrapped.
    const std::vector<Case> cases = {
        {"unknown option", {"--bogus"}, "unknown option --bogus"},
        {"unknown option with a value", {"--bogus=1"}, "unknown option --bogus"},
        {"unknown short option", {"-x"}, "unknown option -x"},
        {"a stray word", {"frames"}, "unexpected argument \"frames\""},
        {"value missing at the end", {"--data-dir"}, "--data-dir needs a value"},
        {"value missing before another option", {"--data-dir", "--headless"}, "--data-dir needs a value"},
        {"empty joined value", {"--scene="}, "--scene needs a value"},
        {"empty separate value", {"--server", ""}, "--server needs a value"},
        {"frames not a number", {"--frames", "five"}, "--frames needs a whole number above 0"},
        {"frames joined, not a number", {"--frames=5x"}, "\"5x\""},
        {"frames zero", {"--frames", "0"}, "above 0"},
        {"frames negative", {"--frames", "-5"}, "above 0"},
        {"frames a fraction", {"--frames", "2.5"}, "above 0"},
        {"frames beyond any count", {"--frames", "99999999999999999999"}, "above 0"},
        {"a switch given a value", {"--headless=yes"}, "--headless takes no value"},
        {"help given a value", {"--help=1"}, "--help takes no value"},
        {"screenshot with headless", {"--headless", "--screenshot", "s.png"}, "cannot be taken with --headless"},
        {"screenshot without a window", {"--screenshot", "s.png"}, "this build has no window", false},
        {"autoplay on another scene", {"--scene", "TestScene", "--autoplay"}, "plays the scene PlayScene"},
        {"autoplay with a screenshot", {"--autoplay", "--screenshot", "s.png"}, "--autoplay runs alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppOptions options = AppOptions::Parse(c.args, c.windowBuilt);
        EXPECT_EQ(options.outcome, Outcome::Error);
        // Only a fragment is compared, so the rest of a message can be reworded without touching
        // the table.
        EXPECT_NE(options.error.find(c.mentions), std::string::npos) << options.error;
    }
}

TEST(AppOptionsTest, TheUsageNamesEveryOptionAndBothForms) {
    const std::string usage = AppOptions::Usage();
    for (const char* option :
         {"--data-dir", "--content-dir", "--frames", "--headless", "--screenshot", "--scene", "--server", "--download",
          "--autoplay", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The joined form is looked for as this one general placeholder, not once per option.
    EXPECT_NE(usage.find("--option=VALUE"), std::string::npos);
}

} // namespace
