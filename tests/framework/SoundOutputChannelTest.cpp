/*
 * Checks that an object's audio sources are routed to the mixer group chosen on its channel
 * component. MakeSpeaker builds the object, one engine frame lets the component act, and the tests
 * then read the output group from the sources. The groups come from the SoundController, so a test
 * that expects a match creates one before the speaker. The other tests cover an object without
 * sources, a mixer lacking the wanted group, and no controller at all.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Sound/AssignAudioOutputChannel.h"
#include "vantor/Sound/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"

#include <string>
#include <vector>

using engine::AudioSource;
using Vantor::Sound::AssignAudioOutputChannel;
using Vantor::Sound::SoundController;
using Group = SoundController::MixerGroup;

namespace {

class SoundOutputChannelTest : public EngineTest {
protected:
    // An object with `sources` audio sources and the channel component, started by the next frame.
    engine::GameObject* MakeSpeaker(int sources, Group group) {
        // Kept in scope until the return, so the sources and the group value are in place before
        // the batch ends. The component needs both when it starts.
        engine::SpawnBatch batch;
        engine::GameObject* object = engine::GameObject::Create("Speaker");
        for (int i = 0; i < sources; ++i)
            object->AddComponent<AudioSource>();
        object->AddComponent<AssignAudioOutputChannel>()->group = group;
        return object;
    }
};

TEST_F(SoundOutputChannelTest, EverySourceOfTheObjectGoesToTheGroupOfThatName) {
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    struct Case {
        Group group;
        const char* path;
    };
    const std::vector<Case> cases = {
        {Group::SFX, "Master/SFXMaster/SFX"}, // not the SFXMaster or SFXUnducked that the search also finds
        {Group::BGM, "Master/BGM"},
        {Group::UI, "Master/SFXMaster/UI"},
        {Group::Master, "Master"},
    };
    // Speakers from earlier rounds stay in the scene, so each round checks the pointer it has just
    // been given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* speaker = MakeSpeaker(2, c.group);
        engine::Runtime::Step();
        for (AudioSource* source : speaker->GetComponents<AudioSource>()) {
            // Stops the test on a null group, because the next line dereferences it.
            ASSERT_NE(source->outputAudioMixerGroup(), nullptr);
            EXPECT_EQ(source->outputAudioMixerGroup()->Path(), c.path);
        }
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SoundOutputChannelTest, ObjectWithoutSourcesLogsAndLosesTheComponent) {
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine::GameObject* speaker = MakeSpeaker(0, Group::SFX);
    // Allows a second frame, after which the component must be gone while the speaker object
    // itself can still be queried.
    engine::Runtime::RunFrames(2);
    EXPECT_TRUE(Logged("error: That object don't have any audio source, can't change it's output"));
    EXPECT_EQ(speaker->GetComponent<AssignAudioOutputChannel>(), nullptr);
}

TEST_F(SoundOutputChannelTest, MissingGroupIsLoggedAndTheSourcesStayAsTheyWere) {
    SoundController* controller = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    // Replaces the controller's mixer with one that has neither a BGM nor a UI group. UIExtra is
    // there as a near match: a search for UI finds it, but its name is not exactly UI, so the
    // source must stay unassigned.
    controller->mixer = engine::AudioMixer::Parse(R"({"name":"m","groups":[{"name":"Master"},
        {"name":"UIExtra","parent":"Master"}]})");
    ASSERT_NE(controller->mixer, nullptr);

    struct Case {
        Group group;
        const char* error; // empty: found by path but with no group of that exact name, so nothing is logged
    };
    const std::vector<Case> cases = {
        {Group::BGM, "error: Could not find any group called BGM"},
        {Group::UI, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.group));
        // Drops lines from the previous case, otherwise the BGM error would break the empty log
        // expected for UI.
        logLines.clear();
        engine::GameObject* speaker = MakeSpeaker(1, c.group);
        engine::Runtime::Step();
        EXPECT_EQ(speaker->GetComponent<AudioSource>()->outputAudioMixerGroup(), nullptr);
        // An empty string starts with its terminator, so testing the first character separates the
        // silent case from the logged one.
        if (*c.error)
            EXPECT_TRUE(Logged(c.error));
        else
            EXPECT_TRUE(logLines.empty());
    }
}

// No controller object is created here. The component must report the group as not found and leave
// the source without an output.
TEST_F(SoundOutputChannelTest, WithoutSoundControllerNoGroupIsFound) {
    engine::GameObject* speaker = MakeSpeaker(1, Group::SFX);
    engine::Runtime::Step();
    EXPECT_TRUE(Logged("Could not find any group called SFX"));
    EXPECT_EQ(speaker->GetComponent<AudioSource>()->outputAudioMixerGroup(), nullptr);
}

} // namespace
