/*
 * Checks the controller that turns linear volumes into mixer decibels, mutes groups and stays
 * alive as one instance. The fixture makes a fresh controller for each test, and the tests read
 * levels back from its mixer under the parameter name of the group, so they see what was really
 * written. Muting builds on the same levels: it stores the current one in a list and unlocking
 * writes it back. Only the path and mute tests depend on how groups are named.
 */
#include "engine/EngineTestFixture.h"

#include "vantor/Sound/SoundController.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

#include <limits>
#include <string>
#include <vector>

using Vantor::Sound::SoundController;
using Group = SoundController::MixerGroup;

namespace {

class SoundControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    }

    float Decibels(Group group) const {
        // Starts far outside the range of -80 to 0, so a failed read cannot pass for a level.
        float value = 999.0f;
        EXPECT_TRUE(controller->mixer->GetFloat(SoundController::GetVolumeName(group), value));
        return value;
    }

    SoundController* controller = nullptr;
};

TEST_F(SoundControllerTest, LinearVolumeIsWrittenInDecibelsWithinTheBounds) {
    ASSERT_NE(controller->mixer, nullptr) << "the engine's main mixer is taken when none is given";
    struct Case {
        float linear;
        float decibels;
    };
    // The level is 20 times the base-10 logarithm of the volume: 0.1 gives -20 and 0.5 gives
    // -6.0206. Input is held between 0.0001 and 1 first, so zero and negative values, which have
    // no logarithm, end at -80, and 2 ends at 0.
    const std::vector<Case> cases = {
        {0.0f, -80.0f}, {-1.0f, -80.0f},  {0.00005f, -80.0f}, {0.0001f, -80.0f}, {0.001f, -60.0f},
        {0.1f, -20.0f}, {0.5f, -6.0206f}, {1.0f, 0.0f},       {2.0f, 0.0f},
    };
    for (Group group : {Group::Master, Group::BGM, Group::SFXMaster, Group::SFXUnducked, Group::SFX, Group::UI}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(SoundController::GetVolumeName(group) + " " + std::to_string(c.linear));
            controller->SetVolume(group, c.linear);
            EXPECT_NEAR(Decibels(group), c.decibels, 1e-3f);
        }
    }
    // A known level other than either bound is set first, so that a NaN clamped to one of the
    // bounds would show.
    controller->SetVolume(Group::BGM, 0.5f);
    controller->SetVolume(Group::BGM, std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(Decibels(Group::BGM), -6.0206f, 1e-3f) << "a value that is no number changes nothing";
}

TEST_F(SoundControllerTest, InitializeAppliesTheStoredMusicAndEffectVolumesOnEveryCall) {
    // The preferences record as the game stores it; the scene main hands its two volumes over.
    engine::PlayerPrefs::UseMemory();
    // The record holds a master volume of 0.5 on purpose: Initialize takes only the other two, and
    // the master level is expected to stay at 0 dB.
    engine::PlayerPrefs::SetString("Preferences", R"({"masterVolume":0.5,"bgmVolume":0.1,"sfxVolume":0.0})");
    auto stored = engine::Json::Parse(engine::PlayerPrefs::GetString("Preferences"));
    ASSERT_TRUE(stored.ok());

    EXPECT_FALSE(controller->IsInitialized());
    controller->Initialize(stored.value["bgmVolume"].get<float>(), stored.value["sfxVolume"].get<float>());
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_NEAR(Decibels(Group::BGM), -20.0f, 1e-4f);
    EXPECT_NEAR(Decibels(Group::SFXMaster), -80.0f, 1e-4f);
    EXPECT_NEAR(Decibels(Group::Master), 0.0f, 1e-4f) << "the master volume is not part of it";

    // Different values from the first call, so a controller that ignored later calls once
    // initialized would keep -20 and -80.
    controller->Initialize(1.0f, 0.5f);
    EXPECT_NEAR(Decibels(Group::BGM), 0.0f, 1e-4f) << "a second call applies its volumes too";
    EXPECT_NEAR(Decibels(Group::SFXMaster), -6.0206f, 1e-3f);
}

TEST_F(SoundControllerTest, MuteKeepsTheFirstLevelAndUnlockRestoresIt) {
    // Sets a level other than the default of the mixer, to tell a restored level from a reset one.
    controller->SetVolume(Group::BGM, 0.5f);
    controller->UnlockMute(Group::BGM);
    EXPECT_NEAR(Decibels(Group::BGM), -6.0206f, 1e-3f) << "unlocking a group that is not muted changes nothing";

    controller->Mute(Group::BGM);
    EXPECT_NEAR(Decibels(Group::BGM), -80.0f, 1e-4f);
    // If this second mute stored the level again, it would record -80 and the group would stay
    // silent after unlocking.
    controller->Mute(Group::BGM);
    ASSERT_EQ(controller->MutedGroups().size(), 1u) << "a second mute adds no entry";
    EXPECT_NEAR(controller->MutedGroups()[0].volume, -6.0206f, 1e-3f);

    controller->Mute(Group::UI);
    controller->UnlockMute(Group::BGM);
    EXPECT_NEAR(Decibels(Group::BGM), -6.0206f, 1e-3f) << "the level before the first mute comes back";
    EXPECT_NEAR(Decibels(Group::UI), -80.0f, 1e-4f) << "other mutes stay";
    // The entry of this group went with the first unlock, so this call finds nothing to restore
    // and the UI entry is left alone.
    controller->UnlockMute(Group::BGM);
    EXPECT_NEAR(Decibels(Group::BGM), -6.0206f, 1e-3f);
    ASSERT_EQ(controller->MutedGroups().size(), 1u);
    EXPECT_EQ(controller->MutedGroups()[0].group, Group::UI);
}

TEST_F(SoundControllerTest, MuteNeedsTheExactGroupAndAnAcceptedValue) {
    // A mixer without a UI group (only "UIExtra", which a path search finds), and a BGM group whose level is not
    // exposed, so the mixer refuses it.
    controller->mixer = engine::AudioMixer::Parse(R"({"name":"small","groups":[
        {"name":"Master"},{"name":"BGM","parent":"Master"},{"name":"UIExtra","parent":"Master"}],
        "exposedParameters":[{"name":"MasterVolume","group":"Master"},{"name":"UIVolume","group":"UIExtra"}]})");
    ASSERT_NE(controller->mixer, nullptr);
    // The path search accepts "UIExtra" for UI, while FindGroup wants the whole name. Mute has to
    // follow the stricter of the two, or it would silence a group nobody asked for.
    EXPECT_EQ(controller->FindMatchingGroups(Group::UI).size(), 1u);
    EXPECT_EQ(controller->FindGroup(Group::UI), nullptr);

    controller->Mute(Group::UI);
    // Starts at 1 so that the expected 0 must come from the mixer and not from the variable.
    float ui = 1.0f;
    ASSERT_TRUE(controller->mixer->GetFloat("UIVolume", ui));
    EXPECT_FLOAT_EQ(ui, 0.0f) << "no group of that exact name: nothing is muted";
    // The group exists here but "BGMVolume" is not exposed, so its level cannot be changed. An
    // entry in the list would claim a mute that never happened.
    controller->Mute(Group::BGM);
    EXPECT_TRUE(controller->MutedGroups().empty()) << "a refused value is no mute";
}

TEST_F(SoundControllerTest, GroupOfTheExactNameIsPickedAmongThePathMatches) {
    // "SFX" is also part of longer names and of parent paths, so taking the first match could pick
    // the wrong group; the exact name decides.
    EXPECT_EQ(controller->FindMatchingGroups(Group::SFX).size(), 4u);
    ASSERT_NE(controller->FindGroup(Group::SFX), nullptr);
    EXPECT_EQ(controller->FindGroup(Group::SFX)->Path(), "Master/SFXMaster/SFX");
    EXPECT_EQ(controller->FindGroup(Group::Master)->Path(), "Master");
    EXPECT_EQ(SoundController::GetVolumeName(Group::SFXUnducked), "SFXUnduckedVolume");
}

TEST_F(SoundControllerTest, FirstControllerStaysForTheRunAndLaterOnesDestroyThemselves) {
    EXPECT_EQ(SoundController::Instance(), controller);
    engine::GameObject* second = engine::GameObject::Create("SecondController");
    second->AddComponent<SoundController>();
    // The later controller removes its whole object, not just the component, and is gone after one
    // frame.
    engine::Runtime::Step();
    EXPECT_EQ(engine::GameObject::Find("SecondController"), nullptr);
    EXPECT_EQ(SoundController::Instance(), controller);

    engine::SceneManager::Register("Other", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    engine::Runtime::RunFrames(2);
    // The new scene creates no controller, so the one found here must be the object carried over
    // from before the load.
    EXPECT_EQ(SoundController::Instance(), controller) << "it survives scene loads";
    EXPECT_NE(engine::GameObject::Find("SoundController"), nullptr);
}

} // namespace
