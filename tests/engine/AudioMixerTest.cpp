/*
 * Checks the mixer that ships with the content and the parser that builds one from JSON. The
 * shipped mixer comes from AudioSystem::MainMixer, which hands out the same object again, so
 * values set within a test build on each other. Volumes are decibels held by named parameters such
 * as BGMVolume, and a group's gain combines its own volume with those of the groups above it. The
 * refusal test calls AudioMixer::Parse directly and leaves the main mixer alone.
 */
#include "engine/EngineTestFixture.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Paths.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::AudioMixer;

namespace {

class AudioMixerTest : public EngineTest {
protected:
    // Keeps the order of the list, so the comparisons below check the order of the groups as well
    // as which ones are there.
    static std::vector<std::string> Paths(const AudioMixer::GroupList& groups) {
        std::vector<std::string> out;
        for (const auto& g : groups)
            out.push_back(g->Path());
        return out;
    }
};

TEST_F(AudioMixerTest, ShippedMixerHasTheGameGroupsAndTheirVolumeParameters) {
    auto mixer = engine::AudioSystem::MainMixer();
    ASSERT_NE(mixer, nullptr) << "content/engine/AudioMixer.json must load";
    EXPECT_EQ(Paths(mixer->Groups()),
              (std::vector<std::string>{"Master", "Master/BGM", "Master/SFXMaster", "Master/SFXMaster/SFXUnducked",
                                        "Master/SFXMaster/SFX", "Master/SFXMaster/UI"}));
    for (const char* name : {"Master", "BGM", "SFXMaster", "SFXUnducked", "SFX", "UI"}) {
        SCOPED_TRACE(name);
        // Starts away from the expected 0, so a GetFloat that returned true without writing would
        // be noticed.
        float value = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(std::string(name) + "Volume", value));
        EXPECT_FLOAT_EQ(value, 0.0f);
    }
    EXPECT_EQ(engine::AudioSystem::MainMixer(), mixer) << "read once and kept";
}

TEST_F(AudioMixerTest, GroupsAreFoundBySubPathFromAnySegment) {
    auto mixer = engine::AudioSystem::MainMixer();
    ASSERT_NE(mixer, nullptr);
    struct Case {
        const char* subPath;
        std::vector<std::string> paths;
    };
    // A sub-path may start at any segment and may end inside one. "SFX" fits the start of
    // SFXMaster, so that group and everything under it match, UI included. "SFXMaster/U" finds UI
    // but not SFXUnducked, whose segment starts with S. "aster" starts inside a segment and finds
    // nothing.
    const std::vector<Case> cases = {
        {"BGM", {"Master/BGM"}},
        {"Master/BGM", {"Master/BGM"}},
        {"SFX", {"Master/SFXMaster", "Master/SFXMaster/SFXUnducked", "Master/SFXMaster/SFX", "Master/SFXMaster/UI"}},
        {"SFXMaster/U", {"Master/SFXMaster/UI"}},
        {"UI", {"Master/SFXMaster/UI"}},
        {"Music", {}},
        {"aster", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subPath);
        EXPECT_EQ(Paths(mixer->FindMatchingGroups(c.subPath)), c.paths);
    }
    // The root's name begins each path, so it selects all the groups.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), mixer->Groups().size());
}

TEST_F(AudioMixerTest, SetFloatReportsWhetherTheValueWasTaken) {
    auto mixer = engine::AudioSystem::MainMixer();
    ASSERT_NE(mixer, nullptr);
    struct Case {
        const char* name;
        float value;
        bool accepted;
        float stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The order matters, as the cases share one mixer: 35 is clamped to 20, and the refusals after
    // it expect that 20 to be still there.
    const std::vector<Case> cases = {
        {"BGMVolume", -6.0f, true, -6.0f},     {"BGMVolume", -80.0f, true, -80.0f},
        {"BGMVolume", -200.0f, true, -80.0f},                                    // clamped to the range
        {"BGMVolume", 35.0f, true, 20.0f},     {"BGMVolume", nan, false, 20.0f}, // refused: keeps the last value
        {"BGMVolume", inf, false, 20.0f},      {"BGM", -3.0f, false, 20.0f},     // a group name is no parameter
        {"NoSuchVolume", -3.0f, false, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        EXPECT_EQ(mixer->SetFloat(c.name, c.value), c.accepted);
        float value = 123.0f;
        // Reads BGMVolume whatever name the case used, which shows that a refused name did not
        // change this parameter by mistake.
        ASSERT_TRUE(mixer->GetFloat("BGMVolume", value));
        EXPECT_FLOAT_EQ(value, c.stored);
    }
    float untouched = 123.0f;
    EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", untouched));
    EXPECT_FLOAT_EQ(untouched, 123.0f);
    // Clearing drops the 20 left by the cases and brings back the 0 dB of the shipped definition.
    EXPECT_TRUE(mixer->ClearFloat("BGMVolume"));
    ASSERT_TRUE(mixer->GetFloat("BGMVolume", untouched));
    EXPECT_FLOAT_EQ(untouched, 0.0f);
}

TEST_F(AudioMixerTest, GainIsTheProductAlongThePathAndSilentAtTheFloor) {
    auto mixer = engine::AudioSystem::MainMixer();
    ASSERT_NE(mixer, nullptr);
    // at(0) throws if the path finds no group, so a renamed group fails the test here instead of
    // reading past an empty list.
    auto ui = mixer->FindMatchingGroups("Master/SFXMaster/UI").at(0);
    auto bgm = mixer->FindMatchingGroups("Master/BGM").at(0);
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0f));
    ASSERT_TRUE(mixer->SetFloat("SFXMasterVolume", -14.0f));
    // Decibels add where gains multiply: 10^(-20/20) = 0.1. BGM has only Master above it and stays
    // at 10^(-6/20), about 0.5.
    EXPECT_NEAR(mixer->EffectiveGain(*ui), 0.1f, 1e-6f) << "-6 dB and -14 dB add to -20 dB";
    EXPECT_NEAR(mixer->EffectiveGain(*bgm), std::pow(10.0f, -6.0f / 20.0f), 1e-6f);
    ASSERT_TRUE(mixer->SetFloat("SFXMasterVolume", -80.0f));
    // Compared exactly, because the plain formula would still give 10^(-80/20) = 0.0001 for this
    // group alone. The floor has to count as true silence.
    EXPECT_EQ(mixer->EffectiveGain(*ui), 0.0f) << "a group at -80 dB silences everything under it";
    EXPECT_GT(mixer->EffectiveGain(*bgm), 0.0f);
}

TEST_F(AudioMixerTest, DefinitionsThatMakeNoTreeAreRefused) {
    struct Case {
        const char* what;
        const char* json;
    };
    // The first group is the root and has no parent; each later one names a parent defined before
    // it. Names are unique and hold no slash, since the slash separates the segments of a path. A
    // parameter needs an existing group, a group takes one parameter at most, and min may not lie
    // above max.
    const std::vector<Case> cases = {
        {"no groups", R"({"name":"m","groups":[]})"},
        {"root with a parent", R"({"name":"m","groups":[{"name":"Master","parent":"Other"}]})"},
        {"parent defined later",
         R"({"name":"m","groups":[{"name":"Master"},{"name":"A","parent":"B"},{"name":"B","parent":"Master"}]})"},
        {"name twice", R"({"name":"m","groups":[{"name":"Master"},{"name":"Master","parent":"Master"}]})"},
        {"slash in a name", R"({"name":"m","groups":[{"name":"Ma/ster"}]})"},
        {"parameter of no group",
         R"({"name":"m","groups":[{"name":"Master"}],"exposedParameters":[{"name":"V","group":"BGM"}]})"},
        {"parameter twice",
         R"({"name":"m","groups":[{"name":"Master"},{"name":"BGM","parent":"Master"}],
             "exposedParameters":[{"name":"V","group":"Master"},{"name":"V","group":"BGM"}]})"},
        {"two parameters on one group",
         R"({"name":"m","groups":[{"name":"Master"}],
             "exposedParameters":[{"name":"A","group":"Master"},{"name":"B","group":"Master"}]})"},
        {"inverted range",
         R"({"name":"m","groups":[{"name":"Master"}],
             "exposedParameters":[{"name":"V","group":"Master","min":0,"max":-10}]})"},
        {"no JSON", "{"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, so that each refusal has to log something itself.
        logLines.clear();
        EXPECT_EQ(AudioMixer::Parse(c.json), nullptr);
        EXPECT_FALSE(logLines.empty()) << "the refusal is logged";
    }
}

// Needs a state in which no mixer has been read yet, since MainMixer would otherwise return the
// one it kept. Two calls with a single log line show that the failure is remembered too.
TEST_F(AudioMixerTest, MissingMixerFileIsLoggedOnceAndGivesNoMixer) {
    const std::string saved = engine::Paths::ContentDir();
    engine::Paths::SetContentDir("/nonexistent-content-dir");
    EXPECT_EQ(engine::AudioSystem::MainMixer(), nullptr);
    EXPECT_EQ(engine::AudioSystem::MainMixer(), nullptr);
    // Restored before the log is checked. The checks above are EXPECTs, which do not leave the
    // test, so a failure there cannot carry the wrong directory into later tests.
    engine::Paths::SetContentDir(saved);
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(Logged("AudioMixer.json"));
}

} // namespace
