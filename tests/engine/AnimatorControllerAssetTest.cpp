/*
 * Checks the way from a controller's description to a usable asset: a definition in memory is
 * built, JSON text is parsed, and a folder of files is loaded into the registry. The build tests
 * start from one sound definition, and the refusal table spoils a copy of it in one place per row,
 * expecting no asset and an error that names the place. The registry tests depend on the order of
 * their calls, since what is registered first decides what a later load may replace. Files are
 * written to a temporary folder that the fixture removes.
 */
#include "EngineTestFixture.h"

#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/animation/AnimatorControllerRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

namespace fs = std::filesystem;

class AnimatorControllerAssetTest : public EngineTest {
protected:
    // Only a test that called MakeDir has a folder to remove; dir stays empty in the others. The
    // base fixture is torn down last.
    void TearDown() override {
        if (!dir.empty())
            fs::remove_all(dir);
        EngineTest::TearDown();
    }
    void MakeDir() {
        // mkdtemp overwrites the six X characters in place with a unique ending and creates the
        // folder, so it needs a writable string. dir is set only after success, because a failed
        // ASSERT returns from this function, and TearDown then has nothing to remove.
        std::string pattern = (fs::temp_directory_path() / "petaltown-animators-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Needs MakeDir first, as name is taken relative to dir. An existing file is replaced, and the
    // stream closes on return, so the text is on disk before a load reads the folder.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream out(fs::path(dir) / name, std::ios::binary);
        out << text;
    }
    std::string dir;
};

// A sound controller that each case below breaks in one way.
AnimatorControllerDefinition Good() {
    AnimatorControllerDefinition d;
    d.name = "Good";
    // Kick asks for a default of true on purpose: the build has to ignore it for a trigger.
    d.parameters = {{"On", "Bool", 0, 0, true}, {"Count", "Int", 0, 3, false}, {"Kick", "Trigger", 0, 0, true}};
    AnimatorLayerDefinition layer;
    // The default is the second state, so its index of 1 cannot be mistaken for a fallback to the
    // first.
    layer.defaultState = "B";
    // The events are listed out of time order, 0.5 before 0.25, to show that the build sorts them.
    layer.states = {{"A", 1.0f, true, 1.0f, {{0.5f, "Hit", "x"}, {0.25f, "Early", ""}}}, {"B", 0.5f, false, 1.0f, {}}};
    // The refusal table below reaches into these lists by index: transition 0 goes from A to B on
    // a Bool, and transition 1 starts from any state and tests an Int first. Reordering them
    // breaks those rows.
    layer.transitions = {{"A", false, "B", {{"On", "If", 0}}, false, 1.0f, false},
                         {"", true, "A", {{"Count", "Greater", 2}, {"Kick", "If", 0}}, true, 0.5f, false}};
    d.layers = {layer};
    return d;
}

TEST_F(AnimatorControllerAssetTest, BuildsAGoodDefinition) {
    std::vector<std::string> errors;
    auto asset = AnimatorControllerAsset::Build(Good(), errors);
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(asset->Name(), "Good");
    ASSERT_EQ(asset->Parameters().size(), 3u);
    EXPECT_TRUE(asset->Parameters()[0].defaultBool);
    EXPECT_FALSE(asset->Parameters()[2].defaultBool) << "a trigger always starts unset";
    EXPECT_EQ(asset->FindParameter(AnimatorControllerAsset::Hash("Count")), 1);
    const auto& layer = asset->Layers()[0];
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_EQ(layer.states[0].fullPath, "Base Layer.A");
    ASSERT_EQ(layer.states[0].events.size(), 2u);
    EXPECT_EQ(layer.states[0].events[0].functionName, "Early") << "events are kept in time order";
    // The definition has two transitions in one list; the asset keeps the any-state one apart,
    // which leaves one in each list.
    EXPECT_EQ(layer.anyStateTransitions.size(), 1u);
    EXPECT_EQ(layer.transitions.size(), 1u);
    // A state is found by its full path, by its short name or by the hash of the name. A layer
    // that does not exist gives -1, as no match would.
    EXPECT_EQ(asset->FindState(0, "Base Layer.B"), 1);
    EXPECT_EQ(asset->FindState(0, AnimatorControllerAsset::Hash("A")), 0);
    EXPECT_EQ(asset->FindState(3, "A"), -1);
}

TEST_F(AnimatorControllerAssetTest, RefusesBrokenDefinitions) {
    struct Case {
        const char* name;
        // Edits a fresh copy of the good definition. A plain function pointer is enough because
        // the lambdas capture nothing.
        void (*breakIt)(AnimatorControllerDefinition&);
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no layer", [](AnimatorControllerDefinition& d) { d.layers.clear(); }, "at least one layer"},
        {"no state", [](AnimatorControllerDefinition& d) { d.layers[0].states.clear(); }, "at least one state"},
        {"two layers of one name", [](AnimatorControllerDefinition& d) { d.layers.push_back(d.layers[0]); },
         "layers[1]: the name 'Base Layer' is used twice"},
        {"two states of one name", [](AnimatorControllerDefinition& d) { d.layers[0].states[1].name = "A"; },
         "states[1]: the name 'A' is used twice"},
        {"blank state name", [](AnimatorControllerDefinition& d) { d.layers[0].states[0].name = " "; },
         "states[0]: the name is empty"},
        {"unknown default", [](AnimatorControllerDefinition& d) { d.layers[0].defaultState = "Z"; },
         "no state 'Z' for the default state"},
        {"zero duration", [](AnimatorControllerDefinition& d) { d.layers[0].states[1].duration = 0; },
         "states[1]: the duration must be above 0"},
        {"negative duration", [](AnimatorControllerDefinition& d) { d.layers[0].states[1].duration = -1; },
         "the duration must be above 0"},
        {"unknown type", [](AnimatorControllerDefinition& d) { d.parameters[0].type = "bool"; },
         "parameters[0]: unknown type 'bool'"},
        {"two parameters of one name", [](AnimatorControllerDefinition& d) { d.parameters[1].name = "On"; },
         "parameters[1]: the name 'On' is used twice"},
        {"event time past 1", [](AnimatorControllerDefinition& d) { d.layers[0].states[0].events[0].time = 1.5f; },
         "events[0]: the time must be from 0 to 1"},
        {"event without function",
         [](AnimatorControllerDefinition& d) { d.layers[0].states[0].events[1].function = ""; },
         "events[1]: the function is empty"},
        {"transition to nowhere", [](AnimatorControllerDefinition& d) { d.layers[0].transitions[0].to = "Q"; },
         "transitions[0]: no state 'Q' to go to"},
        {"transition from nowhere", [](AnimatorControllerDefinition& d) { d.layers[0].transitions[0].from = ""; },
         "transitions[0]: no state '' to start from"},
        {"any state naming a from", [](AnimatorControllerDefinition& d) { d.layers[0].transitions[1].from = "A"; },
         "a transition from any state names no 'from' state"},
        {"negative exit time", [](AnimatorControllerDefinition& d) { d.layers[0].transitions[1].exitTime = -1; },
         "the exit time must be 0 or more"},
        {"condition on no parameter",
         [](AnimatorControllerDefinition& d) { d.layers[0].transitions[0].conditions[0].parameter = "Off"; },
         "conditions[0]: no parameter 'Off'"},
        {"unknown mode", [](AnimatorControllerDefinition& d) { d.layers[0].transitions[0].conditions[0].mode = "Is"; },
         "unknown mode 'Is'"},
        {"greater on a bool",
         [](AnimatorControllerDefinition& d) { d.layers[0].transitions[0].conditions[0].mode = "Greater"; },
         "the mode 'Greater' cannot test the parameter 'On'"},
        {"if on an int", [](AnimatorControllerDefinition& d) { d.layers[0].transitions[1].conditions[0].mode = "If"; },
         "the mode 'If' cannot test the parameter 'Count'"},
        {"equals on a float",
         [](AnimatorControllerDefinition& d) {
             // Count has to become a Float first, since Equals is a valid test on an Int and the
             // definition would then build.
             d.parameters[1].type = "Float";
             d.layers[0].transitions[1].conditions[0].mode = "Equals";
         },
         "the mode 'Equals' cannot test the parameter 'Count'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorControllerDefinition d = Good();
        c.breakIt(d);
        std::vector<std::string> errors;
        EXPECT_EQ(AnimatorControllerAsset::Build(d, errors), nullptr);
        bool found = false;
        // One change can break more than one rule: renaming state B to A also leaves the default
        // state B without a match. The expected text may therefore be in any of the errors, not
        // just the first.
        for (const auto& e : errors)
            found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors[0]);
    }
}

TEST_F(AnimatorControllerAssetTest, ParseLogsWhatItCannotRead) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    // The first two texts fail while being read, one cut short and one with a word where a number
    // belongs. The third is valid JSON that the build refuses, so build errors must reach the log
    // as well.
    const std::vector<Case> cases = {
        {"malformed", "{\"layers\": [", "'Broken' cannot be read"},
        {"wrong field type", R"({"layers": [{"states": [{"name": "A", "duration": "long"}]}]})",
         "'Broken' cannot be read"},
        {"no layers", R"({"parameters": []})", "'Broken' layers: a controller needs at least one layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows expect the same message, so a line left from the first would let the second
        // pass without logging anything.
        logLines.clear();
        EXPECT_EQ(AnimatorControllerAsset::Parse(c.text, "Broken"), nullptr);
        EXPECT_TRUE(Logged(c.logged));
    }
    auto named = AnimatorControllerAsset::Parse(R"({"layers": [{"states": [{"name": "A"}]}]})", "FromFile");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Name(), "FromFile") << "a text without a name takes the one it was read under";
    EXPECT_EQ(AnimatorControllerAsset::LoadFile("/nonexistent/x.json", "X"), nullptr);
    EXPECT_TRUE(Logged("cannot open '/nonexistent/x.json'"));
}

TEST_F(AnimatorControllerAssetTest, RegistryLoadsAFolderByFileName) {
    MakeDir();
    Write("Cat.json", R"({"layers": [{"states": [{"name": "Sit"}]}]})");
    Write("Dog.json", R"({"layers": [{"states": [{"name": "Bark"}]}]})");
    Write("Bad.json", R"({"layers": []})");
    Write("notes.txt", "not a controller");

    // The result counts the controllers registered: Cat and Dog. Bad.json is refused without
    // stopping the others, and notes.txt does not count.
    EXPECT_EQ(AnimatorControllerRegistry::LoadDirectory(dir), 2);
    EXPECT_TRUE(Logged("'Bad'"));
    ASSERT_NE(AnimatorControllerRegistry::Find("Cat"), nullptr);
    EXPECT_EQ(AnimatorControllerRegistry::Find("Cat")->Layers()[0].states[0].name, "Sit");
    EXPECT_EQ(AnimatorControllerRegistry::Find("Bad"), nullptr);

    // Without replacing, a key already registered keeps its controller.
    Write("Cat.json", R"({"layers": [{"states": [{"name": "Purr"}]}]})");
    // Both good keys are taken, so nothing is registered and the count is 0. The default call
    // after it replaces both and returns 2 again.
    EXPECT_EQ(AnimatorControllerRegistry::LoadDirectory(dir, false), 0);
    EXPECT_EQ(AnimatorControllerRegistry::Find("Cat")->Layers()[0].states[0].name, "Sit");
    EXPECT_EQ(AnimatorControllerRegistry::LoadDirectory(dir), 2);
    EXPECT_EQ(AnimatorControllerRegistry::Find("Cat")->Layers()[0].states[0].name, "Purr");

    // Registering null leaves the key without a controller to find.
    AnimatorControllerRegistry::Register("Dog", nullptr);
    EXPECT_EQ(AnimatorControllerRegistry::Find("Dog"), nullptr);

    EXPECT_EQ(AnimatorControllerRegistry::LoadDirectory(dir + "/missing"), 0);
    EXPECT_TRUE(Logged("no folder"));

    // Keys is asked here instead of Find, because looking up a missing key makes the registry read
    // the game's content.
    Runtime::ResetAll();
    EXPECT_EQ(AnimatorControllerRegistry::Keys().size(), 0u) << "a reset forgets every controller";
}

TEST_F(AnimatorControllerAssetTest, ContentLoadDoesNotReplaceRegisteredKeys) {
    auto own = AnimatorControllerAsset::Parse(R"({"layers": [{"states": [{"name": "Mine"}]}]})", "Staff");
    // Must come before the first lookup of a missing key. Visitor is not registered, so finding it
    // loads the content, which has a Staff of its own; comparing pointers shows that this one
    // stayed.
    AnimatorControllerRegistry::Register("Staff", own);
    ASSERT_NE(AnimatorControllerRegistry::Find("Visitor"), nullptr) << "a missing key reads the game's content";
    EXPECT_EQ(AnimatorControllerRegistry::Find("Staff"), own);
    EXPECT_EQ(AnimatorControllerRegistry::Find("Nothing"), nullptr);
}

} // namespace
